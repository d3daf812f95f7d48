// The scene's own copy of the content, with every name resolved to the asset the scene built for
// it: weapons, templates (titans, projectiles, effects, paths) and sprites (weapon patterns). The
// level loader and the battle read the records here, never copies.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "game/content/content.h"

namespace eng {
class Material;
class Sprite;
}

namespace Tolvik::Level {

class GameAssets : public eng::Component {
 public:
  Content content;  // as read; names only
  std::shared_ptr<SettingsLevel> settingsLevel;
  std::map<std::string, std::shared_ptr<SettingsWeapon>> weapons;
  // Keyed by content folder and name: "titans/grunt", "projectiles/bullet", "effects/spark",
  // "paths/alley", "environments/city".
  std::map<std::string, std::shared_ptr<eng::Template>> templates;
  std::map<std::string, std::shared_ptr<eng::Sprite>> sprites;  // by pattern name
  // The shared materials a colour scheme tints: "sky", "fog", "fog1" and "buildings".
  std::map<std::string, std::shared_ptr<eng::Material>> materials;

  // Scene builders register what they build for a content name; a name is registered once.
  void AddTemplate(const std::string& folder, const std::string& name, eng::Template tmpl);
  void AddSprite(const std::string& name, std::shared_ptr<eng::Sprite> sprite);

  // Points every reference of the level and weapon records at the registered assets. Names with
  // nothing registered stay unresolved (their asset is null).
  void ResolveReferences();
};

}  // namespace Tolvik::Level

// The colour schemes of the content bound to the scene's shared sky, fog and building materials,
// and the LevelSettings that apply them: the scene's scheme at start, and an environment's own
// scheme each time that environment is shown.
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "game/level/level_settings.h"
#include "game/scene/game_assets.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {

void BuildLevelLook(eng::Scene& scene, const Content& content, SceneParts& parts) {
  const auto& materials = parts.assets->materials;
  std::map<std::string, std::shared_ptr<const ColorSchemeObject>> schemes;
  for (const auto& [name, data] : content.colorSchemes) {
    auto scheme = std::make_shared<ColorSchemeObject>();
    scheme->name = name;
    ColorScheme& s = scheme->colorScheme;
    s.skyMaterial = materials.at("sky");
    s.fogMaterial = materials.at("fog");
    s.fogMaterial1 = materials.at("fog1");
    s.buildingsMaterial = materials.at("buildings");
    s.skyColor1 = data.skyColor1;
    s.skyColor2 = data.skyColor2;
    s.fogColor = data.fogColor;
    s.fogColor1 = data.fogColor1;
    s.buildingsColor = data.buildingsColor;
    s.highlightColor = data.highlightColor;
    schemes[name] = std::move(scheme);
  }
  auto schemeNamed = [&](const std::string& name) -> std::shared_ptr<const ColorSchemeObject> {
    const auto it = schemes.find(name);
    return it == schemes.end() ? nullptr : it->second;
  };

  // Created before the environments' settings, so an environment's own scheme wins at start.
  auto& sceneLook = scene.CreateObject("LevelSettings").AddComponent<LevelSettings>();
  sceneLook.colorScheme = schemeNamed(content.scene.colorScheme);
  sceneLook.applyColorScheme = sceneLook.colorScheme != nullptr;

  for (eng::Transform* child : parts.environments->transform().children()) {
    const auto it = content.environments.find(child->gameObject().name());
    if (it == content.environments.end() || it->second.colorScheme.empty()) continue;
    auto& look = child->gameObject().AddComponent<LevelSettings>();
    look.colorScheme = schemeNamed(it->second.colorScheme);
    look.applyColorScheme = true;
    look.applyWhenShownAgain = true;
  }
}

}  // namespace Tolvik::Level

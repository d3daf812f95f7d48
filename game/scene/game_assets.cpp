/*
 * Keeps what the builders register under a name and then links the level and weapon records to it
 * in place. Registration must be finished before ResolveReferences runs, and settingsLevel must be
 * set by then.
 */
#include "game/scene/game_assets.h"

#include "engine/render/sprite.h"

namespace Tolvik::Level {

namespace {

template <class T>
void Resolve(AssetRef<T>& ref, const std::map<std::string, std::shared_ptr<T>>& registry, const char* folder = "") {
  // The folder given here ends in a slash, to match the keys made by AddTemplate: "titans/" and
  // "grunt" find "titans/grunt".
  const auto it = registry.find(folder + ref.name);
  ref.asset = it == registry.end() ? nullptr : it->second;
}

}  // namespace

void GameAssets::AddTemplate(const std::string& folder, const std::string& name, eng::Template tmpl) {
  // emplace keeps the first entry, so a second template under the same key is dropped.
  templates.emplace(folder + "/" + name, std::make_shared<eng::Template>(std::move(tmpl)));
}

void GameAssets::AddSprite(const std::string& name, std::shared_ptr<eng::Sprite> sprite) {
  sprites.emplace(name, std::move(sprite));
}

void GameAssets::ResolveReferences() {
  for (auto& [name, weapon] : weapons) {
    Resolve(weapon->weaponData.PrefabProjectile, templates, "projectiles/");
    Resolve(weapon->weaponData.EffectContact, templates, "effects/");
  }
  for (LevelData& level : settingsLevel->levelDatas) {
    Resolve(level.prefabPathMove, templates, "paths/");
    for (DataTitanOnTheLevel& titan : level.ListTitanOnTheLevel) Resolve(titan.PrefabTitanController, templates, "titans/");
    Resolve(level.MiniBossTitanSettings.PrefabTitanController, templates, "titans/");
    Resolve(level.PatternImgWithWeapon, sprites);
    Resolve(level.settingsWeapon, weapons);
    Resolve(level.Enviroment, templates, "environments/");
  }
}

}  // namespace Tolvik::Level

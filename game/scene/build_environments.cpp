// The level environments: for each one a ground the titans walk on and blocks of buildings, all
// static colliders, switched on by the level loader. Also the shared sky, fog and building
// materials that colour schemes tint.
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/battle/battle_manager.h"
#include "game/scene/game_assets.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {

namespace {

eng::Color ToColor(const Color32& c) { return eng::Color::FromRGBA8(c.r, c.g, c.b, c.a); }

void BuildSharedMaterials(GameAssets& assets) {
  auto sky = eng::Material::Create(eng::Shader::Gradient);
  auto fog = eng::Material::Create(eng::Shader::Unlit);
  auto fog1 = eng::Material::Create(eng::Shader::Unlit);
  fog->blend = eng::BlendMode::Alpha;
  fog1->blend = eng::BlendMode::Alpha;
  // The scheme's fog colours are for mist seen through twice, as through both faces of a thin box;
  // each band of haze is one sheet standing for both.
  fog->layers = 2;
  fog1->layers = 2;
  auto buildings = eng::Material::Create(eng::Shader::Lit);
  eng::RenderSettings::skybox = sky;
  assets.materials = {{"sky", sky}, {"fog", fog}, {"fog1", fog1}, {"buildings", buildings}};
}

// A static box: drawn with `material` and solid for physics and navigation.
eng::GameObject& Block(eng::Scene& scene, const std::string& name, eng::GameObject& parent, const eng::Vec3& centre,
                       const eng::Vec3& size, std::shared_ptr<eng::Material> material) {
  eng::GameObject& object = scene.CreateObject(name, &parent.transform());
  object.transform().SetLocalPosition(centre);
  object.transform().SetLocalScale(size);
  object.AddComponent<eng::MeshRenderer>(eng::Mesh::Box(), std::move(material));
  object.AddComponent<eng::BoxCollider>();
  return object;
}

// Two see-through bands of mist on the horizon behind the battle, in the scheme's fog colours. Each
// is one upright sheet facing the battle, so it is blended once wherever it shows; no collider.
void BuildHaze(eng::Scene& scene, eng::GameObject& parent, const GameAssets& assets) {
  const auto band = [&](const std::string& name, const eng::Vec3& centre, const eng::Vec2& size,
                        const std::shared_ptr<eng::Material>& material) {
    eng::GameObject& object = scene.CreateObject(name, &parent.transform());
    object.transform().SetLocalPosition(centre);
    object.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the plane's depth becomes its height
    object.transform().SetLocalScale({size.x, 1.0f, size.y});
    object.AddComponent<eng::MeshRenderer>(eng::Mesh::Plane({1.0f, 1.0f}), material);
  };
  band("Haze", {0.0f, 4.0f, 150.0f}, {400.0f, 16.0f}, assets.materials.at("fog"));
  band("HazeFar", {0.0f, 8.0f, 200.0f}, {500.0f, 28.0f}, assets.materials.at("fog1"));
}

}  // namespace

void BuildEnvironments(eng::Scene& scene, const Content& content, SceneParts& parts) {
  GameAssets& assets = *parts.assets;
  BuildSharedMaterials(assets);
  eng::GameObject& root = scene.CreateObject("Environments");
  parts.environments = root;
  for (const auto& [name, environment] : content.environments) {
    eng::GameObject& object = scene.CreateObject(name, &root.transform());
    const eng::Vec3 groundSize{environment.groundSize.x, 1.0f, environment.groundSize.y};
    eng::GameObject& ground = Block(scene, "Ground", object, {0.0f, -0.5f, groundSize.z * 0.5f - 20.0f}, groundSize,
                                    eng::Material::Create(eng::Shader::Lit, ToColor(environment.groundColor)));
    ground.SetTag("Ground");
    for (size_t i = 0; i < environment.buildings.size(); ++i) {
      const EnvironmentData::Block& b = environment.buildings[i];
      Block(scene, "Building" + std::to_string(i), object, b.position + eng::Vec3(0.0f, b.size.y * 0.5f, 0.0f), b.size,
            assets.materials.at("buildings"));
    }
    BuildHaze(scene, object, assets);
    // Switching the environment on rebuilds the titans' walking surface from its ground and buildings.
    auto& surface = object.AddComponent<eng::NavMeshSurface>();
    surface.floorTag = "Ground";
    surface.wholeScene = false;
    surface.settings.cellSize = 1.0f;  // titans are big: a coarse surface serves them and builds fast
    surface.settings.cellHeight = 0.25f;
    surface.settings.agentRadius = 1.2f;
    surface.settings.agentHeight = 4.0f;
    // Built in the background from the start: by the time a level switches it on it is ready.
    surface.Prepare();
    object.SetActive(false);
    parts.battle->Enviroments.push_back(object);
    // A level names its environment; the scene holds one object per name, switched by the loader.
    assets.AddTemplate("environments", name, eng::Template(name, [objectName = name](eng::Scene& s) -> eng::GameObject& {
                         return s.CreateObject(objectName);
                       }));
  }
}

}  // namespace Tolvik::Level

// The sky's drifting clouds and the camera fit of the main camera.
#include <array>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/scene/scene_builders.h"
#include "game/scenery/camera_constant_width.h"
#include "game/scenery/cloud_controller.h"
#include "game/scenery/cloud_manager.h"
#include "game/scenery/fix_mobile_depth.h"
#include "game/scenery/screen_shape_fit.h"

namespace Tolvik::Level {
namespace {

// A cloud is a cluster of flattened puffs; each template arranges them differently.
struct Puff {
  // The puff's centre, measured from the cloud object's own origin.
  eng::Vec3 offset;
  float radius;
};
using CloudShape = std::array<Puff, 4>;
// In each row the largest puff sits at the origin and the others overlap it. A CloudShape has room
// for exactly four: a row with fewer would be filled up with puffs of radius zero, and one with
// more would not compile.
constexpr CloudShape kCloudShapes[] = {
    {{{{0, 0, 0}, 5.0f}, {{-5.5f, -1.0f, 0.5f}, 3.6f}, {{5.0f, -0.8f, -0.4f}, 4.0f}, {{1.5f, 2.2f, 0.2f}, 3.2f}}},
    {{{{0, 0, 0}, 4.0f}, {{-4.0f, -0.6f, 0.3f}, 3.0f}, {{4.5f, -0.5f, 0.0f}, 3.4f}, {{8.0f, -1.2f, -0.3f}, 2.4f}}},
    {{{{0, 0, 0}, 6.0f}, {{-6.5f, -1.4f, 0.2f}, 4.2f}, {{6.0f, -1.0f, 0.5f}, 4.6f}, {{-1.5f, 2.8f, 0.0f}, 3.4f}}},
};

// The lambda keeps its own copy of the shape and shares ownership of the mesh and material, so the
// template still works after BuildScenery has returned, and its clouds share one mesh and one
// material.
eng::Template CloudTemplate(const CloudShape& shape, std::shared_ptr<eng::Mesh> puff,
                            std::shared_ptr<eng::Material> material) {
  return eng::Template("Cloud", [shape, puff, material](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& cloud = scene.CreateObject("Cloud");
    cloud.AddComponent<CloudController>();
    for (const Puff& p : shape) {
      eng::GameObject& part = scene.CreateObject("Puff", &cloud.transform());
      part.transform().SetLocalPosition(p.offset);
      // The shared sphere has a radius of 0.5, so a scale of 1 is one unit across. A puff of
      // radius 5 becomes 10 wide, 5.5 high and 7 deep.
      part.transform().SetLocalScale({p.radius * 2.0f, p.radius * 1.1f, p.radius * 1.4f});
      part.AddComponent<eng::MeshRenderer>(puff, material);
    }
    return cloud;
  });
}

}  // namespace

void BuildScenery(eng::Scene& scene, const Content&, SceneParts& parts) {
  // Without a camera only the fit is skipped; the clouds are still built.
  if (parts.camera) {
    eng::GameObject& cameraObject = parts.camera->gameObject();
    cameraObject.AddComponent<Tolvik::Utils::ScreenShapeFit>();  // before the fit it steers
    cameraObject.AddComponent<Tolvik::Utils::CameraConstantWidth>().useUpdate = true;
    cameraObject.AddComponent<Tolvik::Utils::FixMobileDepth>();
  }

  eng::GameObject& sky = scene.CreateObject("Clouds");
  auto& clouds = sky.AddComponent<CloudManager>();
  // Clouds drift right to left across the far sky, just outside the battle view at both ends.
  for (const eng::Vec3& at : {eng::Vec3(90.0f, 38.0f, 190.0f), eng::Vec3(95.0f, 48.0f, 220.0f),
                              eng::Vec3(85.0f, 30.0f, 170.0f), eng::Vec3(100.0f, 56.0f, 250.0f)}) {
    eng::GameObject& point = scene.CreateObject("CloudSpawn", &sky.transform());
    point.transform().SetPosition(at);
    clouds.pointsRespawn.push_back(point);
  }
  // The spawn points lie at x 85 to 100 and this end at x -110, so the way across is 195 to 210
  // units.
  eng::GameObject& end = scene.CreateObject("CloudEnd", &sky.transform());
  end.transform().SetPosition({-110.0f, 40.0f, 200.0f});
  clouds.endMoveClouds = end;

  auto puff = eng::Mesh::Sphere(0.5f, 10, 6);
  auto material = eng::Material::Create(eng::Shader::Lit, eng::Color(0.97f, 0.97f, 1.0f));
  for (const CloudShape& shape : kCloudShapes) clouds.prefabsCloud.push_back(CloudTemplate(shape, puff, material));
  // Each min and max below form a range, so a min must not rise above its max.
  clouds.minCountBeginClouds = 3;
  clouds.maxCountBeginClouds = 6;
  clouds.minTimeGenerationClouds = 7.0f;
  clouds.maxTimeGenerationClouds = 14.0f;
  clouds.minSpeedMoveClouds = 2.0f;
  clouds.maxSpeedMoveClouds = 4.0f;
}

}  // namespace Tolvik::Level

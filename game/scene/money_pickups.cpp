#include "game/scene/money_pickups.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/scene/coin_spin.h"
#include "game/ui/money_collection_trigger.h"

namespace Tolvik::Level {
namespace {

// The rig rides the path with the player's body a little above the ground, about 2.2 units
// below the path; the trigger reaches well above and below it.
constexpr float kCoinDrop = 2.0f;
const eng::Vec3 kTriggerSize{1.8f, 4.0f, 1.8f};

}  // namespace

void AddMoneyPickups(eng::Scene& scene, const eng::SplinePath& path, const PathData& data) {
  if (data.money.empty()) return;
  static const auto coin = eng::Mesh::Cylinder(0.45f, 0.12f, 20);
  static const auto gold = eng::Material::Create(eng::Shader::Lit, eng::Color(1.0f, 0.8f, 0.2f));
  eng::Transform& parent = path.transform();
  for (float at : data.money) {
    const eng::SplineSample sample = path.Evaluate(at);
    eng::GameObject& pickup = scene.CreateObject("Money", &parent);
    pickup.transform().SetPosition(sample.position + eng::Vec3(0.0f, -kCoinDrop, 0.0f));
    auto& trigger = pickup.AddComponent<eng::BoxCollider>();
    trigger.SetSize(kTriggerSize);
    trigger.SetTrigger(true);
    pickup.AddComponent<Tolvik::UI::MoneyCollectionTrigger>().moneyCount = data.moneyCount;
    // The coin stands upright, facing along the path, and turns.
    eng::GameObject& face = scene.CreateObject("Coin", &pickup.transform());
    face.transform().SetRotation(eng::LookRotation(sample.forward) * eng::Euler(90.0f, 0.0f, 0.0f));
    face.AddComponent<eng::MeshRenderer>(coin, gold);
    face.AddComponent<CoinSpin>();
  }
}

}  // namespace Tolvik::Level

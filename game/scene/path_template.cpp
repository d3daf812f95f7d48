#include "game/scene/path_template.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/path/spline_path.h"
#include "engine/physics/collider.h"
#include "game/battle/battle_manager.h"
#include "game/scene/solid_parts.h"
#include "game/ui/money_collection_trigger.h"

namespace Tolvik::Level {
namespace {

constexpr float kCoinSize = 0.9f;
constexpr float kCoinThickness = 0.14f;
constexpr float kPickupRadius = 0.8f;

// A path stays in the scene until the next travelling level replaces it; while a level that does
// not travel is played its pick-ups are out of reach, so they are not shown.
class PathPickups : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> pickups;

  void Update() override {
    if (pickups && pickups->activeSelf() != BattleManager::EnableMoveInLevel)
      pickups->SetActive(BattleManager::EnableMoveInLevel);
  }
};

void AddPickups(eng::Scene& scene, eng::GameObject& object, const eng::SplinePath& spline, const PathData& path,
                const std::shared_ptr<eng::Material>& gold) {
  eng::GameObject& pickups = scene.CreateObject("Money", &object.transform());
  object.AddComponent<PathPickups>().pickups = pickups;
  for (const PathData::Money& money : path.money) {
    const eng::Vec3 on = object.transform().InverseTransformPoint(spline.Evaluate(money.at).position);
    eng::GameObject& pickup = scene.CreateObject("Coin", &pickups.transform());
    pickup.transform().SetLocalPosition(on - eng::Vec3(0.0f, kPickupDrop, 0.0f));
    auto& trigger = pickup.AddComponent<eng::SphereCollider>();
    trigger.SetRadius(kPickupRadius);
    trigger.SetTrigger(true);
    pickup.AddComponent<Tolvik::UI::MoneyCollectionTrigger>().moneyCount = money.moneyCount;
    // Standing on its edge, face towards the rider.
    AddSolid(scene, pickup.transform(), "Face", eng::Vec3(0.0f), eng::Vec3(kCoinSize, kCoinThickness, kCoinSize),
             SolidShapes::Get().cylinder, gold)
        .transform()
        .SetLocalRotation(eng::Euler(90.0f, 0.0f, 0.0f));
  }
}

}  // namespace

eng::Template MakePathTemplate(const PathData& path) {
  const auto gold = LitMaterial(eng::Color::FromRGBA8(0xF2, 0xC1, 0x4E, 0xFF));
  return eng::Template(path.name, [path, gold](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& object = scene.CreateObject(path.name);
    auto& spline = object.AddComponent<eng::SplinePath>();
    spline.SetPoints(path.points);
    for (size_t i = 0; i < path.triggers.size(); ++i)
      spline.AddTrigger(kPathStopsGroup, path.triggers[i], "Place" + std::to_string(i + 1));
    if (!path.money.empty()) AddPickups(scene, object, spline, path, gold);
    return object;
  });
}

}  // namespace Tolvik::Level

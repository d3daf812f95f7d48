// Battle scenarios on the real game scene: levels edited into a copy of the shipped content, the
// battle started the way the drawing screen starts it, and helpers that place titans, walls and
// "Enemy" targets in front of the gun.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/battle/battle_manager.h"
#include "game/battle/move_in_level.h"
#include "game/battle/projectile.h"
#include "game/battle/titan_controller.h"
#include "game/battle/weapon.h"
#include "game/scene/game_assets.h"
#include "game/state/static_manager.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"

class BattleFixture : public GameFixture {
 protected:
  using Json = nlohmann::json;

  // Builds the game on a copy of the shipped content whose first level is edited by `edit`.
  void BuildWithLevel(const std::function<void(Json&)>& edit,
                      const std::function<void(const std::filesystem::path&)>& more = {}) {
    const auto assets = CopyAssets();
    EditJson(assets / "levels.json", [&](Json& j) { edit(j["levelDatas"][0]); });
    if (more) more(assets);
    Build(assets);
    Step();  // start-up: the first level is loaded
  }

  BattleManager& battle() { return *BattleManager::instance; }
  Weapon& weapon() { return *battle().weapon; }
  MoveInLevel& ride() { return *battle().moveInLevel; }

  // What confirming the drawing does to the battle: the gun is made, the camera turns to
  // perspective and the battle starts where the ride begins.
  void StartBattle() {
    battle().BeginShoting();
    parts.camera->orthographic = false;
    BattleManager::SetIsBattle(true);
    ride().BeginMove();
  }

  // Keeps the gun from firing at the titans a test places in front of it.
  void HoldFire() { weapon().SetEnabled(false); }

  // The shipped first level, but its titans do not come on their own: the test places its own.
  void BuildWithoutSpawns() {
    BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 20; level["TimeGenerationTitan"] = 1000.0; });
  }
  // That level's battle under way with the gun held, for tests that place and shoot on their own.
  void StartHeldBattle() {
    BuildWithoutSpawns();
    StartBattle();
    HoldFire();
    Step();
  }

  // A titan standing still at `at`, facing the gun (its agent is off, so crowds do not push it).
  TitanController& PlaceTitan(const eng::Vec3& at, float health = 100.0f, const std::string& kind = "grunt") {
    eng::GameObject& object =
        scene->Instantiate(*parts.assets->templates.at("titans/" + kind), at, eng::AngleAxis(180.0f, eng::kUp));
    auto& titan = *object.GetComponent<TitanController>();
    titan.Health = health;
    titan.Speed = 0.0f;
    titan.agent->SetEnabled(false);
    return titan;
  }

  // A static box on the gun's line of fire, `distance` ahead of the muzzle.
  eng::GameObject& BoxOnAim(float distance, const std::string& tag, const eng::Vec3& size = eng::Vec3(2.0f)) {
    const eng::Transform& muzzle = weapon().muzzle->transform();
    eng::GameObject& box = scene->CreateObject(tag + "Box");
    box.SetTag(tag);
    box.transform().SetPosition(muzzle.position() + muzzle.forward() * distance);
    box.AddComponent<eng::BoxCollider>().SetSize(size);
    return box;
  }

  // Projectiles created since the last call.
  int NewProjectiles() {
    int fresh = 0;
    for (Projectile* p : scene->FindObjectsOfType<Projectile>()) {
      bool known = false;
      for (const eng::Ref<Projectile>& s : seen_) known = known || s.Get() == p;
      if (!known) {
        seen_.emplace_back(p);
        ++fresh;
      }
    }
    std::erase_if(seen_, [](const eng::Ref<Projectile>& s) { return !s; });
    return fresh;
  }

  // Shots fired in each of the next `frames` frames.
  std::vector<int> ShotsPerFrame(int frames) {
    NewProjectiles();
    std::vector<int> shots;
    for (int i = 0; i < frames; ++i) {
      Step();
      shots.push_back(NewProjectiles());
    }
    return shots;
  }

 private:
  std::vector<eng::Ref<Projectile>> seen_;
};

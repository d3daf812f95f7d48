// Upgrades bought with the drawing screen's buttons change the gun in battle: DAMAGE and FIRE RATE
// by their stated steps, ARMOR survives one titan per step before the level is lost; the stored
// record stays as it was.
#include "engine/storage/settings.h"
#include "engine/ui/text.h"
#include "game/state/player_data.h"
#include "game/state/upgrade_effects.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using Tolvik::Utils::kDamagePerStep;
using Tolvik::Utils::kFireRatePerStep;
using Tolvik::Utils::StaticManager;

class UpgradeEffectsTest : public BattleFixture {
 protected:
  static constexpr float kPistolDamage = 20.0f;
  static constexpr float kPistolPeriod = 0.5f;

  // The first level with a pistol of known values and no titans of its own, a stored balance to
  // spend, and the drawing screen open.
  void BuildWithMoney(int money) {
    Tolvik::Utils::PlayerData stored;
    stored.playerUpgradeData.assign(3, {});
    stored.setMoney(money);
    eng::Settings::SetString("PlayerData", Tolvik::Utils::ToJson(stored));
    BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 50; level["TimeGenerationTitan"] = 1000.0; },
                   [](const std::filesystem::path& assets) {
                     EditJson(assets / "weapons" / "pistol.json", [](Json& j) {
                       j["weaponData"]["RateOfFire"] = kPistolPeriod;
                       j["weaponData"]["Damage"] = kPistolDamage;
                       j["weaponData"]["Delay"] = 0.0;
                       j["weaponData"]["CountBullet"] = 1.0;
                     });
                   });
    StepSeconds(1.0f);  // the drawing screen has faded in
  }
  // Taps the upgrade button of a track `times` times, as a finger would.
  void Buy(int track, int times) {
    for (int i = 0; i < times; ++i) ClickButton(*parts.upgradeButtons.at(static_cast<size_t>(track)));
  }
  void Battle() {
    StartBattle();
    Step(12);
  }

  // Mean time between shots and the damage each carried, over `seconds` aimed at an "Enemy".
  struct Fire {
    float period = 0.0f;
    float damage = 0.0f;
  };
  Fire MeasureFire(float seconds) {
    BoxOnAim(30.0f, "Enemy");
    NewProjectiles();
    std::vector<float> times;
    Fire fire;
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      Step();
      if (NewProjectiles() == 0) continue;
      times.push_back(eng::Time::time);
      for (Projectile* p : scene->FindObjectsOfType<Projectile>()) fire.damage = std::max(fire.damage, p->damage);
    }
    if (times.size() > 1) fire.period = (times.back() - times.front()) / static_cast<float>(times.size() - 1);
    return fire;
  }
};

struct StepsCase {
  const char* name;
  int damageSteps, fireSteps;
};

class UpgradeStepsTest : public UpgradeEffectsTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(UpgradeStepsTest, DamageAndFireRateRiseByTheirSteps) {
  const StepsCase& c = GetParam();
  BuildWithMoney(5000);
  Buy(0, c.damageSteps);
  Buy(1, c.fireSteps);
  Battle();
  const Fire fire = MeasureFire(5.0f);
  EXPECT_FLOAT_EQ(fire.damage, kPistolDamage * (1.0f + kDamagePerStep * static_cast<float>(c.damageSteps)));
  // Shots come on whole frames: within one frame of the shortened period.
  EXPECT_NEAR(fire.period, kPistolPeriod / (1.0f + kFireRatePerStep * static_cast<float>(c.fireSteps)), kDt * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(Tracks, UpgradeStepsTest,
                         ::testing::Values(StepsCase{"NoneBought", 0, 0}, StepsCase{"TwoDamage", 2, 0},
                                           StepsCase{"TwoFireRate", 0, 2}, StepsCase{"Both", 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeEffectsTest, ArmorSurvivesOneTitanPerStepAndTheRecordStaysAsStored) {
  BuildWithMoney(5000);
  Buy(2, 2);  // two armor steps
  const std::string stored = eng::Settings::GetString("PlayerData");
  EXPECT_EQ(parts.ui->upgradePanels.at(2).next->text, "3 SHIELDS") << "what the next level gives";
  Battle();
  HoldFire();
  const eng::Transform& gun = weapon().transform();
  auto titanAtTheGun = [&] {
    const eng::Vec3 ahead = gun.position() + gun.forward() * 3.0f;
    return &PlaceTitan(eng::Vec3(ahead.x, 0.0f, ahead.z));
  };
  for (int blow = 1; blow <= 2; ++blow) {
    TitanController* titan = titanAtTheGun();
    const float before = glm::distance(titan->transform().position(), gun.position());
    Step(3);
    EXPECT_FALSE(Weapon::IsLose) << "blow " << blow;
    EXPECT_TRUE(BattleManager::IsBattle());
    EXPECT_EQ(weapon().gracesUsed(), blow);
    EXPECT_GT(glm::distance(titan->transform().position(), gun.position()), before + Weapon::kKnockBack * 0.2f)
        << "the titan is thrown back";
    scene->Destroy(titan->gameObject());
    Step(30);
  }
  titanAtTheGun();
  Step(3);
  EXPECT_TRUE(Weapon::IsLose) << "the third titan gets through two armor steps";
  EXPECT_FALSE(BattleManager::IsBattle());
  EXPECT_EQ(eng::Settings::GetString("PlayerData"), stored);
  const auto& tracks = StaticManager::instance->playerData.playerUpgradeData;
  EXPECT_EQ(tracks.at(2).upgradeLevel, 3);
  EXPECT_FLOAT_EQ(tracks.at(2).stepUpgrade, 0.04f);
}

}  // namespace

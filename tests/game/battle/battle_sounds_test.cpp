// The battle's sounds through the real scene, read back from the audio recorder: every shot sounds
// its weapon once within the voice cap, a grenade blast sounds once, a win plays the jingle and a
// loss the sting, and nothing sounds while the game is paused or muted.
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/ui/pause_window.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using eng::Audio;
using eng::SoundEvent;

// Counts the one-shot events with exactly this file name since the record was last cleared, so a
// test clears it right before the part it measures.
int Played(const std::string& sound) {
  int n = 0;
  for (const SoundEvent& e : Audio::recorded()) n += e.kind == SoundEvent::Kind::OneShot && e.sound == sound ? 1 : 0;
  return n;
}

class BattleSoundsTest : public BattleFixture {
 protected:
  // A level armed with `weapon`, firing as fast as the frames allow, with an "Enemy" on its aim.
  void BuildFiring(const std::string& weapon, Tolvik::Level::SceneOptions options = {}) {
    const auto assets = CopyAssets();
    // With titans still due the battle does not count as won, and the long interval keeps them
    // from arriving during the test.
    EditJson(assets / "levels.json", [&](Json& j) {
      j["levelDatas"][0]["CountWaveTitan"] = 50;
      j["levelDatas"][0]["TimeGenerationTitan"] = 1000.0;
      j["levelDatas"][0]["settingsWeapon"] = weapon;
    });
    EditJson(assets / "weapons" / (weapon + ".json"), [](Json& j) {
      j["weaponData"]["RateOfFire"] = 0.0;
      j["weaponData"]["Delay"] = 0.0;
    });
    Build(assets, options);
    StepSeconds(0.5f);  // the level has started: the drawing screen is up
    StartBattle();
    // The box is placed from the muzzle's position and direction at that moment and does not
    // follow the gun, so the started battle gets its first frames before that.
    Step(12);
    BoxOnAim(30.0f, "Enemy");
  }
};

struct WeaponSound {
  const char* weapon;
  const char* sound;
};

class WeaponSoundTest : public BattleSoundsTest, public ::testing::WithParamInterface<WeaponSound> {};

// Both the record and the set of new projectiles are emptied before the loop, so earlier shots
// count on neither side. More than ten shots in 30 frames share at most three voices, yet each of
// them has to appear in the record.
TEST_P(WeaponSoundTest, EveryShotSoundsOnceWithinTheVoiceCap) {
  BuildFiring(GetParam().weapon);
  const eng::SoundId shot = weapon().shotSound;
  ASSERT_NE(shot, eng::kNoSound);
  Audio::ClearRecord();
  NewProjectiles();
  int shots = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    shots += NewProjectiles();
    EXPECT_LE(Audio::voicesPlaying(shot), 3);
  }
  EXPECT_GT(shots, 10);
  EXPECT_EQ(Played(GetParam().sound), shots);
}

INSTANTIATE_TEST_SUITE_P(Weapons, WeaponSoundTest,
                         ::testing::Values(WeaponSound{"pistol", "shot_pistol.wav"}, WeaponSound{"automatic", "shot_rifle.wav"},
                                           WeaponSound{"machineGun", "shot_machine_gun.wav"},
                                           WeaponSound{"grenadeLauncher", "shot_grenade.wav"}),
                         [](const auto& info) { return std::string(info.param.weapon); });

TEST_F(BattleSoundsTest, AGrenadeBlastSoundsOnce) {
  BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 20; level["TimeGenerationTitan"] = 1000.0; });
  StartBattle();
  HoldFire();
  PlaceTitan({0.0f, 0.0f, 30.0f});
  Step();
  Audio::ClearRecord();
  eng::GameObject& shot =
      scene->Instantiate(*parts.assets->templates.at("projectiles/grenade"), {0.0f, 12.0f, 30.0f}, eng::IdentityQuat());
  auto& grenade = *shot.GetComponent<Projectile>();
  // Sent straight down from a height of 12 at 15 units a second, the grenade needs at most 0.8 s
  // to come down, well within the 1.5 s stepped below. Its type, damage and radius are set by hand
  // because no gun fired it.
  grenade.Body()->AddForce({0.0f, -15.0f, 0.0f}, eng::ForceMode::VelocityChange);
  grenade.typeWeapon = TypeWeapon::GrenadeLauncher;
  grenade.damage = 10.0f;
  grenade.RadiusDamage = 5.0f;
  StepSeconds(1.5f);
  EXPECT_EQ(Played("blast.wav"), 1);
}

TEST_F(BattleSoundsTest, AWinPlaysTheJingleAndALossTheSting) {
  BuildFiring("pistol");
  Audio::ClearRecord();
  battle().CountWave = 0;  // nothing to spawn and no titan left: won
  StepSeconds(1.0f);
  EXPECT_EQ(Played("win.wav"), 1);
  EXPECT_EQ(Played("lose.wav"), 0);

  BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 50; level["TimeGenerationTitan"] = 1000.0; });
  StartBattle();
  Step(12);
  Audio::ClearRecord();
  const eng::Transform& gun = weapon().transform();
  // The gun is not held here, but a titan only 3 units ahead of it loses the battle within the
  // three frames stepped below.
  PlaceTitan(gun.position() + gun.forward() * 3.0f);
  Step(3);
  EXPECT_EQ(Played("lose.wav"), 1);
  EXPECT_EQ(Played("win.wav"), 0);
}

TEST_F(BattleSoundsTest, NothingSoundsWhilePausedOrMuted) {
  BuildFiring("automatic");
  eng::Input::QueueKey(eng::KeyCode::P, true);
  Step();
  eng::Input::QueueKey(eng::KeyCode::P, false);
  ASSERT_TRUE(Tolvik::UI::PauseWindow::IsPaused);
  Audio::ClearRecord();
  EXPECT_EQ(ShotsPerFrame(60), std::vector<int>(60, 0));
  EXPECT_EQ(Played("shot_rifle.wav"), 0);
  KeyDown(eng::KeyCode::P);
  // C++ does not fix which operand is evaluated first. Either order works, since the record is not
  // cleared in between and the count taken after the ten frames includes any earlier shots.
  EXPECT_GT(Played("shot_rifle.wav") + [&] {
    Step(10);
    return Played("shot_rifle.wav");
  }(), 0);

  // Muting is an option of the build, so the second half needs a whole new game. Nothing clears
  // the record after that build, so the check for an empty one covers the start-up as well as the
  // firing.
  TearDown();
  SetUp();
  Tolvik::Level::SceneOptions muted;
  muted.mute = true;
  BuildFiring("automatic", muted);
  Step(30);
  EXPECT_TRUE(Audio::recorded().empty());
  EXPECT_FALSE(eng::Settings::HasKey("Settings.sound"));  // a muted run stores nothing
}

}  // namespace

namespace {

// A single titan is due, so the recorded volumes all belong to one approach and their order is the
// order of its steps. The gun is held to let it walk, and at least four steps are required before
// the last is compared with the first.
TEST_F(BattleSoundsTest, FootstepsGrowLouderAsATitanComesCloser) {
  BuildWithLevel([](Json& level) {
    level["CountWaveTitan"] = 1;
    level["TimeGenerationTitan"] = 0.1;
    level["ListTitanOnTheLevel"][0]["Speed"] = 6.0;
  });
  StartBattle();
  HoldFire();
  Audio::ClearRecord();
  StepSeconds(8.0f);
  std::vector<float> steps;
  for (const SoundEvent& e : Audio::recorded())
    if (e.sound == "footstep.wav") steps.push_back(e.volume);
  ASSERT_GE(steps.size(), 4u);
  EXPECT_GT(steps.back(), steps.front() * 1.5f);
}

}  // namespace

// A lost level played again: the loss is claimed on the lose window as a player would, and the
// fresh try starts clean whatever was still walking about the gun when the claim came.
#include <algorithm>
#include <string>

#include "game/ui/lose_screen.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class LostLevelTest : public BattleFixture {
 protected:
  int Failures() const {
    return static_cast<int>(std::ranges::count_if(
        log.lines(), [](const std::string& line) { return line.find("Analytics - LevelFailed") != std::string::npos; }));
  }

  // Steps until the level is lost, at most `seconds`.
  bool PlayUntilLost(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !Weapon::IsLose; ++i) Step();
    return Weapon::IsLose;
  }
};

// The player lost aiming far to one side, with a titan standing where the gun looks from rest:
// the claim turns the gun back towards it, and the fresh try must not be lost for that.
TEST_F(LostLevelTest, TheAimTurningBackAtTheClaimLosesNothing) {
  StartHeldBattle();
  const eng::Transform& camera = parts.camera->transform();
  const eng::Vec3 rest = camera.position(), restForward = camera.forward();
  for (int drag = 0; drag < 2; ++drag) {
    const eng::Vec2 from(50.0f, 400.0f);
    Press(from);
    Step();
    for (int i = 1; i <= 14; ++i) {
      Move(from + eng::Vec2(25.0f * static_cast<float>(i), 0.0f));
      Step();
    }
    Release(from + eng::Vec2(350.0f, 0.0f));
    Step();
  }
  ASSERT_LT(glm::dot(camera.forward(), restForward), 0.6f) << "the drag turned the aim";

  // Near the far side of the reach at rest, on the side away from the turn.
  const eng::Vec3 turned = camera.forward() - restForward * glm::dot(camera.forward(), restForward);
  const eng::Vec3 waiting = rest + restForward * 6.0f - glm::normalize(turned) * 2.5f;
  PlaceTitan(eng::Vec3(waiting.x, 0.0f, waiting.z));
  Step(3);
  ASSERT_FALSE(Weapon::IsLose) << "the titan in front of the rest aim is out of reach while the aim is turned";
  const eng::Vec3 ahead = camera.position() + camera.forward() * 3.0f;
  PlaceTitan(eng::Vec3(ahead.x, 0.0f, ahead.z));
  ASSERT_TRUE(PlayUntilLost(1.0f));

  StepSeconds(3.0f);
  auto& lose = dynamic_cast<Tolvik::UI::LoseScreen&>(*parts.loseScreen);
  ASSERT_TRUE(lose.claimButton->interactable);
  ClickButton(*lose.claimButton);
  StepSeconds(2.0f);
  EXPECT_EQ(Failures(), 1) << "one loss, one lose window";
  EXPECT_FALSE(Weapon::IsLose);
  EXPECT_FALSE(parts.loseScreen->shown());

  // Once the new battle begins a titan at the gun loses the level again.
  StartBattle();
  HoldFire();
  Step();
  const eng::Vec3 atTheGun = camera.position() + camera.forward() * 3.0f;
  PlaceTitan(eng::Vec3(atTheGun.x, 0.0f, atTheGun.z));
  EXPECT_TRUE(PlayUntilLost(1.0f));
  EXPECT_EQ(Failures(), 2);
}

}  // namespace

// Titan bodies giving way at death: a whole character swaps its model for the ragdoll posed like
// it, a loose character falls apart, and a ragdoll whose limbs do not match is posed where it can.
#include "engine/physics/rigidbody.h"
#include "game/battle/ragdoll_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class RagdollTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    BuildWithLevel([](Json& level) { level["CountWaveTitan"] = 5; level["TimeGenerationTitan"] = 1000.0; });
    StartBattle();
    HoldFire();
  }
};

TEST_F(RagdollTest, WholeTitanFallsAsARagdollPosedLikeItsModel) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 10.0f);
  StepSeconds(0.5f);  // walking pose
  RagdollController& body = *titan.ragdollController;
  eng::Transform& model = body.animatedModel->transform();
  const eng::Transform& shin = *model.Find("ShinL");
  const eng::Vec3 shinAt = shin.position();
  const eng::Quat shinTurn = shin.rotation();
  titan.GetDamage(10.0f);
  EXPECT_TRUE(body.dead);
  EXPECT_FALSE(body.animatedModel->activeSelf());
  ASSERT_TRUE(body.ragdoll->activeSelf());
  const eng::Transform& ragdollShin = *body.ragdoll->transform().Find("RagdollShinL");
  EXPECT_NEAR(glm::distance(ragdollShin.position(), shinAt), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::abs(glm::dot(ragdollShin.rotation(), shinTurn)), 1.0f, 1e-4f);
  auto* bone = ragdollShin.gameObject().GetComponent<eng::Rigidbody>();
  ASSERT_NE(bone, nullptr);
  EXPECT_FALSE(bone->isKinematic());
  // A hand rides on its forearm: no body of its own, and the forearm's box reaches over it.
  const eng::Transform& hand = *body.ragdoll->transform().Find("RagdollHandL");
  EXPECT_EQ(hand.gameObject().GetComponent<eng::Rigidbody>(), nullptr);
  const eng::Transform& forearm = *body.ragdoll->transform().Find("RagdollForearmL");
  ASSERT_NE(forearm.gameObject().GetComponent<eng::Collider>(), nullptr);
  const eng::Bounds reach = forearm.gameObject().GetComponent<eng::Collider>()->bounds();
  const eng::Vec3 handBlock = hand.Find("Block")->position();
  EXPECT_TRUE(glm::all(glm::greaterThanEqual(handBlock, reach.min)) && glm::all(glm::lessThanEqual(handBlock, reach.max)));
  for (eng::Collider* own : titan.gameObject().GetComponents<eng::Collider>()) EXPECT_FALSE(own->enabled());

  body.ToggleDead();  // and back to the living body
  EXPECT_FALSE(body.dead);
  EXPECT_FALSE(body.ragdoll->activeSelf());
  EXPECT_TRUE(body.animatedModel->activeSelf());
}

// Walkers still nudge a fallen titan's object; its ragdoll lies where it fell and leaves with it.
TEST_F(RagdollTest, RagdollIsNotDraggedByTheTitansObjectAndLeavesWithIt) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 10.0f);
  Step();
  titan.GetDamage(10.0f);
  StepSeconds(0.5f);
  eng::Ref<eng::GameObject> ragdoll(titan.ragdollController->ragdoll.Get());
  const eng::Transform& hips = *ragdoll->transform().Find("RagdollHips");
  const eng::Vec3 before = hips.position();
  titan.transform().SetPosition(titan.transform().position() + eng::Vec3(5.0f, 0.0f, 0.0f));
  Step();
  EXPECT_LT(glm::distance(hips.position(), before), 0.5f);
  StepSeconds(4.0f);
  EXPECT_FALSE(ragdoll);
}

TEST_F(RagdollTest, MismatchedLimbIsReportedOnceAndTheRestIsPosed) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 10.0f);
  StepSeconds(0.5f);
  RagdollController& body = *titan.ragdollController;
  eng::Transform& model = body.animatedModel->transform();
  // One extra child under the model's left thigh: that limb no longer matches below the thigh.
  scene->CreateObject("Extra", model.Find("ThighL"));
  eng::Transform& ragdoll = body.ragdoll->transform();
  const eng::Vec3 ragdollShinRest = ragdoll.Find("RagdollShinL")->localPosition();
  const eng::Quat ragdollShinTurn = ragdoll.Find("RagdollShinL")->localRotation();
  log.Clear();
  titan.GetDamage(10.0f);
  int warnings = 0;
  for (const std::string& line : log.lines())
    if (line.find("Invalid transform copy, they need to match transform hierarchies") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_NEAR(glm::distance(ragdoll.Find("RagdollThighL")->position(), model.Find("ThighL")->position()), 0.0f, 1e-4f);
  // Below the mismatch the ragdoll keeps its own pose relative to the posed thigh.
  EXPECT_NEAR(glm::distance(ragdoll.Find("RagdollShinL")->localPosition(), ragdollShinRest), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::abs(glm::dot(ragdoll.Find("RagdollShinL")->localRotation(), ragdollShinTurn)), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(ragdoll.Find("RagdollShinR")->position(), model.Find("ShinR")->position()), 0.0f, 1e-4f);
}

TEST_F(RagdollTest, LooseTitanFallsApartAndItsPiecesAreGoneAfterFourSeconds) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 10.0f, "crumbler");
  Step();
  const auto pieces = titan.GetComponentsInChildren<eng::Rigidbody>();
  ASSERT_GT(pieces.size(), 20u);
  std::vector<eng::Ref<eng::Rigidbody>> refs(pieces.begin(), pieces.end());
  titan.GetDamage(10.0f);
  for (const auto& piece : refs) {
    EXPECT_FALSE(piece->isKinematic());
    EXPECT_EQ(piece->transform().parent(), nullptr);
  }
  StepSeconds(3.9f);
  EXPECT_TRUE(refs.front());
  StepSeconds(0.2f);
  for (const auto& piece : refs) EXPECT_FALSE(piece);
}

// Fallen pieces that have come to rest are held where they lie; none is held while it still falls.
TEST_F(RagdollTest, FallenPiecesAtRestAreHeldWhereTheyLie) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 10.0f, "crumbler");
  Step();
  const auto pieces = titan.GetComponentsInChildren<eng::Rigidbody>();
  std::vector<eng::Ref<eng::Rigidbody>> refs(pieces.begin(), pieces.end());
  titan.GetDamage(10.0f);
  StepSeconds(0.1f);
  for (const auto& piece : refs) EXPECT_FALSE(piece->isKinematic());
  StepSeconds(3.0f);
  std::vector<std::pair<eng::Ref<eng::Rigidbody>, eng::Vec3>> held;
  for (const auto& piece : refs)
    if (piece->isKinematic()) held.emplace_back(piece, piece->transform().position());
  EXPECT_GE(held.size() * 4, refs.size());  // a good part of the heap has settled
  StepSeconds(0.5f);
  for (const auto& [piece, at] : held) {
    EXPECT_LT(at.y, 3.0f);  // held on the heap, not in the air
    EXPECT_NEAR(glm::distance(piece->transform().position(), at), 0.0f, 1e-5f);
  }
}

}  // namespace

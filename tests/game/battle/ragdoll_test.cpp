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

// A fallen body is still a body: long after the fall, a shot at a piece lying still on the heap
// throws it about, a bullet's blow or a grenade's blast alike.
TEST_F(RagdollTest, FallenPiecesLyingStillAreMovedByALaterBlow) {
  for (TypeWeapon shotKind : {TypeWeapon::Gun, TypeWeapon::GrenadeLauncher}) {
    SCOPED_TRACE(ToString(shotKind));
    TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 10.0f, "crumbler");
    Step();
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    for (eng::Rigidbody* body : titan.GetComponentsInChildren<eng::Rigidbody>(true)) bodies.emplace_back(body);
    ASSERT_GT(bodies.size(), 5u);
    titan.GetDamage(10.0f);
    StepSeconds(2.5f);
    // The lightest part that lies still, on the ground.
    eng::Rigidbody* target = nullptr;
    for (const auto& body : bodies) {
      ASSERT_TRUE(body);
      EXPECT_FALSE(body->isKinematic());
      const bool still = glm::length(body->velocity()) < 0.1f && glm::length(body->angularVelocity()) < 0.2f;
      if (still && body->transform().position().y < 1.5f && (!target || body->mass() < target->mass())) target = body.Get();
    }
    ASSERT_NE(target, nullptr) << "nothing of the fallen titan came to rest";
    std::vector<eng::Vec3> lay;
    for (const auto& body : bodies) lay.push_back(body->transform().position());
    const char* kind = shotKind == TypeWeapon::Gun ? "projectiles/bullet" : "projectiles/grenade";
    eng::GameObject& shot = scene->Instantiate(*parts.assets->templates.at(kind),
                                               target->transform().position() - eng::Vec3(3.0f, 0.0f, 0.0f), eng::IdentityQuat());
    auto& projectile = *shot.GetComponent<Projectile>();
    projectile.Body()->AddForce(eng::Vec3(30.0f, 0.0f, 0.0f), eng::ForceMode::VelocityChange);
    projectile.typeWeapon = shotKind;
    projectile.RadiusDamage = 2.0f;
    projectile.SetContainerSphere(weapon().containerSphere.Get());
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
      Step();
      for (size_t b = 0; b < bodies.size(); ++b)
        if (bodies[b]) furthest = std::max(furthest, glm::distance(bodies[b]->transform().position(), lay[b]));
    }
    EXPECT_GT(furthest, 0.3f) << "the blow left the fallen body where it lay";
    scene->Destroy(titan.gameObject());
    weapon().ClearSphere();
    Step();
  }
}

}  // namespace

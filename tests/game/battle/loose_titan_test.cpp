// A titan of loose pieces through the real scene: its face goes with its head piece, debris no
// longer draws fire, pieces left hanging fall, and a fresh titan raises no dust.
#include <algorithm>
#include <numeric>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "engine/render/particle_system.h"
#include "game/battle/loose_body.h"
#include "game/battle/ragdoll_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class LooseTitanTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    StartHeldBattle();
  }

  // A bullet flying along +Z at `target`, launched 4 units short of it.
  void ShootAt(const eng::Vec3& target) {
    eng::GameObject& shot = scene->Instantiate(*parts.assets->templates.at("projectiles/bullet"),
                                               target - eng::Vec3(0.0f, 0.0f, 4.0f), eng::IdentityQuat());
    auto& projectile = *shot.GetComponent<Projectile>();
    projectile.Body()->AddForce(eng::Vec3(0.0f, 0.0f, 40.0f), eng::ForceMode::VelocityChange);
    projectile.damage = 1.0f;
    projectile.SetContainerSphere(weapon().containerSphere.Get());
  }

  static std::vector<eng::Transform*> Named(eng::Transform& root, const std::string& name) {
    std::vector<eng::Transform*> found;
    for (eng::Transform* child : root.children()) {
      if (child->gameObject().name() == name) found.push_back(child);
      for (eng::Transform* deeper : Named(*child, name)) found.push_back(deeper);
    }
    return found;
  }
};

TEST_F(LooseTitanTest, FaceGoesWithTheHeadPieceItSitsOn) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 20.0f}, 1000.0f, "crumbler");
  Step();
  const std::vector<eng::Transform*> eyes = Named(titan.transform(), "Eye");
  ASSERT_EQ(eyes.size(), 2u);
  const eng::Vec3 face = (eyes[0]->position() + eyes[1]->position()) * 0.5f;
  ShootAt(face + eng::Vec3(0.0f, 0.2f, 0.0f));
  StepSeconds(1.0f);

  eng::Transform& container = weapon().containerSphere->transform();
  EXPECT_TRUE(Named(titan.transform(), "Eye").empty()) << "the face stayed on the titan without its head";
  const std::vector<eng::Transform*> fallen = Named(container, "Eye");
  ASSERT_EQ(fallen.size(), 2u);
  for (eng::Transform* eye : fallen) {
    const auto* piece = eye->parent()->gameObject().GetComponent<eng::Rigidbody>();
    ASSERT_NE(piece, nullptr) << "an eye hangs on something that is not a piece";
    EXPECT_FALSE(piece->isKinematic());  // it falls with its piece
  }
}

TEST_F(LooseTitanTest, KnockedLooseDebrisDrawsNoFire) {
  TitanController& titan = PlaceTitan({-15.0f, 0.0f, 20.0f}, 1000.0f, "crumbler");
  Step();
  ShootAt(titan.transform().position() + eng::Vec3(0.0f, 4.0f, 0.0f));
  Step(10);
  eng::Transform& container = weapon().containerSphere->transform();
  ASSERT_GT(container.childCount(), 0);
  for (eng::Transform* piece : container.children()) EXPECT_FALSE(piece->gameObject().CompareTag("Enemy"));

  // Held still right on the line of fire, a broken-off piece is passed over.
  eng::GameObject& debris = container.GetChild(0)->gameObject();
  debris.GetComponent<eng::Rigidbody>()->SetKinematic(true);
  const eng::Transform& muzzle = weapon().muzzle->transform();
  debris.transform().SetPosition(muzzle.position() + muzzle.forward() * 20.0f);
  weapon().SetEnabled(true);
  const auto idle = ShotsPerFrame(30);
  EXPECT_EQ(std::accumulate(idle.begin(), idle.end(), 0), 0);
  debris.SetTag("Enemy");  // the same piece still on a titan would be shot at
  const auto firing = ShotsPerFrame(30);
  EXPECT_GT(std::accumulate(firing.begin(), firing.end(), 0), 0);
}

TEST_F(LooseTitanTest, PiecesLeftWithNothingUnderThemFall) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 1000.0f, "crumbler");
  Step();
  auto* body = titan.GetComponent<LooseBody>();
  ASSERT_NE(body, nullptr);
  eng::GameObject* container = weapon().containerSphere.Get();
  for (eng::Transform* spine : Named(titan.transform(), "Spine"))
    for (eng::Transform* piece : std::vector<eng::Transform*>(spine->children().begin(), spine->children().end()))
      if (piece->gameObject().name() == "Piece") BreakOff(*piece->gameObject().GetComponent<eng::Collider>(), container);
  EXPECT_GT(body->DropUnsupported(container), 0);

  // Pieces still under a bone of the titan, and how many of them are held in place.
  auto onBody = [&](const std::string& bone) {
    int held = 0, total = 0;
    for (eng::Transform* b : Named(titan.transform(), bone))
      for (eng::Transform* piece : b->children())
        if (auto* rb = piece->gameObject().GetComponent<eng::Rigidbody>()) {
          ++total;
          held += rb->isKinematic() ? 1 : 0;
        }
    return std::pair(held, total);
  };
  // Head and arms hung from the chest: nothing of them is left on the titan.
  for (const char* bone : {"Head", "UpperArmL", "HandR"}) EXPECT_EQ(onBody(bone).second, 0) << bone;
  // The legs still stand on the ground.
  for (const char* bone : {"ThighL", "ShinR", "FootL"}) {
    const auto [held, total] = onBody(bone);
    EXPECT_GT(total, 0) << bone;
    EXPECT_EQ(held, total) << bone;
  }
}

// Shot down to a pair of legs, a titan falls; until then its health bar sits on what is left.
TEST_F(LooseTitanTest, APairOfLegsFallsAndTheBarFollowsWhatIsLeft) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 1000.0f, "crumbler");
  Step();
  eng::GameObject* container = weapon().containerSphere.Get();
  const eng::Transform& bar = titan.healthSlider->transform();
  const float barAtFirst = bar.position().y;
  auto breakAll = [&](const std::string& bone, size_t keep = 0) {
    for (eng::Transform* b : Named(titan.transform(), bone)) {
      std::vector<eng::Transform*> pieces;
      for (eng::Transform* piece : b->children())
        if (piece->gameObject().name() == "Piece") pieces.push_back(piece);
      for (size_t i = keep; i < pieces.size(); ++i)
        BreakOff(*pieces[i]->gameObject().GetComponent<eng::Collider>(), container);
    }
  };
  breakAll("Head");
  ShootAt(titan.transform().position() + eng::Vec3(1.65f, 4.1f, 0.0f));  // a forearm
  StepSeconds(0.5f);
  ASSERT_FALSE(titan.ragdollController->dead) << "a headless chest still stands";
  EXPECT_LT(bar.position().y, barAtFirst - 0.5f) << "the bar came down with the head";
  float top = 0.0f;
  for (const char* bone : {"Spine", "UpperArmL", "UpperArmR"})
    for (eng::Transform* b : Named(titan.transform(), bone))
      for (eng::Transform* piece : b->children())
        if (piece->gameObject().name() == "Piece" && piece->gameObject().GetComponent<eng::Rigidbody>()->isKinematic())
          top = std::max(top, piece->position().y);
  EXPECT_GT(bar.position().y, top) << "and sits above what is left";
  EXPECT_LT(bar.position().y, top + 2.0f);

  // All of the upper body but one piece of the chest goes; the shot that takes it leaves legs.
  breakAll("UpperArmL");
  breakAll("UpperArmR");
  breakAll("Spine", 1);
  Step();
  ASSERT_FALSE(titan.ragdollController->dead);
  eng::Transform* last = nullptr;
  for (eng::Transform* b : Named(titan.transform(), "Spine"))
    for (eng::Transform* piece : b->children())
      if (piece->gameObject().name() == "Piece") last = piece;
  ASSERT_NE(last, nullptr);
  ShootAt(last->position());
  StepSeconds(0.5f);
  EXPECT_TRUE(titan.ragdollController->dead) << "legs alone do not walk on";
  EXPECT_LE(titan.Health, 0.0f);
}

TEST_F(LooseTitanTest, FreshTitanRaisesNoDust) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 100.0f, "crumbler");
  Step(2);
  ASSERT_TRUE(titan.ragdollController->collisionParticles);
  EXPECT_FALSE(titan.ragdollController->collisionParticles->isPlaying());
}

}  // namespace

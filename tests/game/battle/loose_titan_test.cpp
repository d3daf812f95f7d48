// A titan of loose pieces through the real scene: its face goes with its head piece, a hit frees
// what lies within its reach and nothing more, loose pieces still draw fire, a pair of legs falls
// and the health bar sits on what is left, and a fresh titan raises no dust.
#include <algorithm>
#include <numeric>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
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

// A broken-off piece is still an "Enemy": held on the line of fire, it draws fire, and the shot
// that strikes it knocks it on.
TEST_F(LooseTitanTest, KnockedLoosePieceDrawsFireAndIsStruck) {
  TitanController& titan = PlaceTitan({-15.0f, 0.0f, 20.0f}, 1000.0f, "crumbler");
  Step();
  ShootAt(titan.transform().position() + eng::Vec3(0.0f, 4.0f, 0.0f));
  Step(10);
  eng::Transform& container = weapon().containerSphere->transform();
  ASSERT_GT(container.childCount(), 0);
  for (eng::Transform* piece : container.children()) EXPECT_TRUE(piece->gameObject().CompareTag("Enemy"));

  eng::GameObject& debris = container.GetChild(0)->gameObject();
  auto& body = *debris.GetComponent<eng::Rigidbody>();
  body.SetKinematic(true);
  const eng::Transform& muzzle = weapon().muzzle->transform();
  const eng::Vec3 held = muzzle.position() + muzzle.forward() * 20.0f;
  debris.transform().SetPosition(held);
  weapon().SetEnabled(true);
  const auto shots = ShotsPerFrame(60);
  EXPECT_GT(std::accumulate(shots.begin(), shots.end(), 0), 0) << "the gun passed over a loose piece";
  EXPECT_FALSE(body.isKinematic()) << "no shot struck it";
  EXPECT_GT(glm::distance(debris.transform().position(), held), 0.1f);
  EXPECT_EQ(titan.Health, 1000.0f - 1.0f) << "a loose piece is no longer the titan's: striking it hurts no one";
}

// A bullet frees every body within its reach of the piece it strikes, a titan's or not, and
// nothing beyond: what is left of the body stays on it.
TEST_F(LooseTitanTest, AHitReleasesEveryBodyWithinReachAndNothingBeyond) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 20.0f}, 1000.0f, "crumbler");
  Step();
  std::vector<eng::Collider*> pieces;
  for (eng::Collider* c : titan.GetComponentsInChildren<eng::Collider>())
    if (c->attachedRigidbody()) pieces.push_back(c);
  // The piece in front at the middle of the chest.
  eng::Collider* struck = nullptr;
  for (eng::Collider* c : pieces) {
    const eng::Vec3 at = c->bounds().center();
    if (std::abs(at.y - 6.0f) > 0.7f || std::abs(at.x) > 0.7f) continue;
    if (!struck || at.z < struck->bounds().center().z) struck = c;
  }
  ASSERT_NE(struck, nullptr);
  const eng::Vec3 centre = struck->bounds().center();
  // Crates of the surroundings on bodies of their own, one inside the reach and one well outside.
  eng::GameObject& yard = scene->CreateObject("Yard");
  auto crate = [&](const eng::Vec3& at) -> eng::Rigidbody& {
    eng::GameObject& box = scene->CreateObject("Crate", &yard.transform());
    box.transform().SetPosition(at);
    box.AddComponent<eng::BoxCollider>().SetSize(eng::Vec3(0.2f));
    auto& body = box.AddComponent<eng::Rigidbody>();
    body.SetKinematic(true);
    return body;
  };
  eng::Rigidbody& nearCrate = crate(centre + eng::Vec3(0.0f, 0.0f, 0.6f));
  eng::Rigidbody& farCrate = crate(centre + eng::Vec3(0.0f, 0.0f, 3.0f));
  // What a sphere of 0.9 about the struck piece plainly touches, and plainly does not, in the
  // pose of this moment.
  std::vector<eng::Ref<eng::Collider>> reached, beyond;
  for (eng::Collider* c : pieces) {
    const eng::Bounds box = c->bounds();
    const float gap = glm::distance(glm::clamp(centre, box.min, box.max), centre);
    if (gap < 0.8f) reached.emplace_back(c);
    if (gap > 1.0f) beyond.emplace_back(c);
  }
  ASSERT_GT(reached.size(), 4u);

  ShootAt(eng::Vec3(centre.x, centre.y, centre.z));
  Step(8);
  eng::Transform& container = weapon().containerSphere->transform();
  for (const auto& c : reached) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->attachedRigidbody()->isKinematic()) << "a piece within reach stayed on";
    EXPECT_EQ(c->transform().parent(), &container);
  }
  for (const auto& c : beyond) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->attachedRigidbody()->isKinematic()) << "a piece beyond reach fell at " << c->bounds().center().y;
  }
  EXPECT_FALSE(nearCrate.isKinematic());
  EXPECT_EQ(nearCrate.transform().parent(), &container);
  EXPECT_TRUE(farCrate.isKinematic());
  EXPECT_EQ(farCrate.transform().parent(), &yard.transform());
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

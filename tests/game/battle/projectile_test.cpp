// Shots meeting titans through the real scene: a grenade damages one titan in its radius, a bullet
// damages once however many colliders it touches, and loose pieces are knocked loose and cleared.
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/hit_flash.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

class ProjectileTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    StartHeldBattle();
    eng::GameObject& ground = scene->CreateObject("TestGround");
    ground.SetTag("Ground");
    ground.transform().SetPosition(eng::Vec3(0.0f, -0.5f, 30.0f));
    ground.AddComponent<eng::BoxCollider>().SetSize(eng::Vec3(100.0f, 1.0f, 100.0f));
  }

  Projectile& Launch(const std::string& kind, TypeWeapon type, const eng::Vec3& from, const eng::Vec3& velocity,
                     float damage, float radius) {
    eng::GameObject& shot = scene->Instantiate(*parts.assets->templates.at("projectiles/" + kind), from, eng::IdentityQuat());
    auto& projectile = *shot.GetComponent<Projectile>();
    projectile.Body()->AddForce(velocity, eng::ForceMode::VelocityChange);
    projectile.damage = damage;
    projectile.typeWeapon = type;
    projectile.RadiusDamage = radius;
    projectile.SetContainerSphere(weapon().containerSphere.Get());
    return projectile;
  }
};

TEST_F(ProjectileTest, GrenadeDamagesExactlyOneTitanInItsRadius) {
  std::vector<TitanController*> near = {&PlaceTitan({0.0f, 0.0f, 30.0f}), &PlaceTitan({2.5f, 0.0f, 31.0f}),
                                        &PlaceTitan({-2.5f, 0.0f, 29.0f})};
  TitanController& far = PlaceTitan({20.0f, 0.0f, 30.0f});
  Step();
  Launch("grenade", TypeWeapon::GrenadeLauncher, {0.0f, 12.0f, 30.0f}, {0.0f, -15.0f, 0.0f}, 40.0f, 5.0f);
  StepSeconds(1.0f);
  float lost = 0.0f;
  int hit = 0;
  for (TitanController* titan : near) {
    lost += 100.0f - titan->Health;
    hit += titan->Health < 100.0f ? 1 : 0;
  }
  EXPECT_EQ(hit, 1);
  EXPECT_EQ(lost, 40.0f);  // the same damage wherever in the radius
  EXPECT_EQ(far.Health, 100.0f);
}

TEST_F(ProjectileTest, GrenadeOnTheGroundNextToATitanDealsNoDamage) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f});
  Step();
  eng::Ref<Projectile> grenade =
      &Launch("grenade", TypeWeapon::GrenadeLauncher, {3.0f, 2.0f, 30.0f}, {0.0f, -10.0f, 0.0f}, 40.0f, 5.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(titan.Health, 100.0f);
  ASSERT_TRUE(grenade);  // exploded, gone a second after its contact
  StepSeconds(1.0f);
  EXPECT_FALSE(grenade);
}

// Several contacts can begin in the step a grenade lands; it still explodes only once.
TEST_F(ProjectileTest, GrenadeTouchingTwoTitansAtOnceExplodesOnce) {
  TitanController& a = PlaceTitan({0.0f, 0.0f, 30.0f});
  TitanController& b = PlaceTitan({1.0f, 0.0f, 30.0f});
  Step();
  Launch("grenade", TypeWeapon::GrenadeLauncher, {0.5f, 3.0f, 30.0f}, {0.0f, 0.0f, 1.0f}, 40.0f, 5.0f);
  Step(3);
  EXPECT_EQ((100.0f - a.Health) + (100.0f - b.Health), 40.0f);
}

TEST_F(ProjectileTest, BulletTouchingTwoTitansAtOnceDamagesOnce) {
  TitanController& a = PlaceTitan({0.0f, 0.0f, 30.0f});
  TitanController& b = PlaceTitan({1.0f, 0.0f, 30.0f});
  Step();
  // Inside both capsules: both contacts begin in the same physics step.
  Launch("bullet", TypeWeapon::Gun, {0.5f, 3.0f, 30.0f}, {0.0f, 0.0f, 1.0f}, 25.0f, 0.0f);
  Step(3);
  EXPECT_EQ((100.0f - a.Health) + (100.0f - b.Health), 25.0f);
}

TEST_F(ProjectileTest, BulletKnocksLoosePiecesUnderTheContainerAndASpawnClearsThem) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 20.0f}, 1000.0f, "crumbler");
  Step();
  eng::Transform& container = weapon().containerSphere->transform();
  ASSERT_EQ(container.childCount(), 0);
  // On a forearm: the chest stays, so the titan still stands.
  const eng::Vec3 forearm = titan.transform().position() + eng::Vec3(1.65f, 4.1f, 0.0f);
  Launch("bullet", TypeWeapon::Gun, forearm - eng::Vec3(0.0f, 0.0f, 4.0f), {0.0f, 0.0f, 40.0f}, 10.0f, 0.0f);
  Step(10);
  EXPECT_EQ(titan.Health, 990.0f);
  ASSERT_GT(container.childCount(), 0);
  for (eng::Transform* piece : container.children()) {
    auto* body = piece->gameObject().GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
  }
  battle().SetSpawnTimer(2000.0f);
  Step(2);
  EXPECT_EQ(container.childCount(), 0);
}

TEST_F(ProjectileTest, ShotIntoTheOpenSkyIsGoneAfterThreeSeconds) {
  eng::Ref<Projectile> shot = &Launch("bullet", TypeWeapon::Gun, {0.0f, 20.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, 10.0f, 0.0f);
  StepSeconds(2.9f);
  ASSERT_TRUE(shot);
  StepSeconds(0.2f);
  EXPECT_FALSE(shot);
}

// Shot after shot into a titan of loose pieces with health to spare: once most of its body is gone
// it falls, rather than walking on with nothing left to see or hit.
TEST_F(ProjectileTest, LooseTitanShotMostlyAwayFalls) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 20.0f}, 100000.0f, "crumbler");
  Step();
  eng::Ref<RagdollController> body = titan.ragdollController;
  int shots = 0;
  for (; shots < 400 && !body->dead; ++shots) {
    const float height = 0.5f + static_cast<float>(shots % 16) * 0.55f;
    const float side = static_cast<float>(shots / 16 % 9) * 0.5f - 2.0f;
    Launch("bullet", TypeWeapon::Gun, {side, height, 12.0f}, {0.0f, 0.0f, 60.0f}, 10.0f, 0.0f);
    Step(12);
  }
  EXPECT_TRUE(body->dead);
  EXPECT_LT(shots, 400);
}

// A titan shot right at the gun: the blast frees its pieces, never the gun's own reach or body.
TEST_F(ProjectileTest, BlastAtTheGunLeavesTheGunInPlace) {
  eng::Transform& gun = weapon().transform();
  eng::Transform* carrier = gun.parent();
  const eng::Vec3 ahead = gun.position() + gun.forward() * 3.0f;
  TitanController& titan = PlaceTitan({ahead.x, 0.0f, ahead.z}, 1000.0f, "crumbler");
  Step();
  Launch("grenade", TypeWeapon::GrenadeLauncher, gun.position() + gun.forward() * 1.5f, gun.forward() * 30.0f, 10.0f, 3.0f);
  StepSeconds(0.5f);
  EXPECT_LT(titan.Health, 1000.0f);
  EXPECT_EQ(gun.parent(), carrier);
  EXPECT_TRUE(gun.gameObject().GetComponent<eng::Rigidbody>()->isKinematic());
}

// The player's body has a solid sphere on a kinematic body, like a titan's piece; a blast on it
// must leave it on the rig, or the next level load removes it and money is no longer picked up.
TEST_F(ProjectileTest, BlastOnThePlayersBodyLeavesItOnTheRig) {
  eng::GameObject* body = scene->Find("PlayerBody");
  ASSERT_NE(body, nullptr);
  eng::Transform* rig = body->transform().parent();
  const eng::Vec3 at = body->transform().position();
  Launch("grenade", TypeWeapon::GrenadeLauncher, at + eng::Vec3(0.0f, 3.0f, 0.0f), {0.0f, -15.0f, 0.0f}, 10.0f, 3.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(body->transform().parent(), rig);
  EXPECT_TRUE(body->GetComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_NEAR(glm::distance(body->transform().position(), at), 0.0f, 1e-3f);
}

// A struck titan shows one soft round glow where the shot struck, a fraction of its width across
// and gone at once; its own look is never touched.
TEST_F(ProjectileTest, AStruckTitanGlowsBrieflyWhereItWasHit) {
  TitanController& titan = PlaceTitan({0.0f, 0.0f, 30.0f}, 1000.0f);
  Step();
  std::vector<std::pair<eng::MeshRenderer*, std::shared_ptr<eng::Material>>> looks;
  for (eng::MeshRenderer* r : titan.GetComponentsInChildren<eng::MeshRenderer>()) looks.emplace_back(r, r->sharedMaterial);
  ASSERT_FALSE(looks.empty());
  const eng::ParticleSystem* glow = titan.GetComponent<HitFlash>()->glow.Get();
  ASSERT_NE(glow, nullptr);
  Launch("bullet", TypeWeapon::Gun, {0.0f, 3.0f, 25.0f}, {0.0f, 0.0f, 40.0f}, 10.0f, 0.0f);
  int frames = 0;
  while (titan.Health == 1000.0f && frames++ < 60) Step();
  ASSERT_LT(titan.Health, 1000.0f);
  ASSERT_EQ(glow->particleCount(), 1);
  const eng::Particle& flash = glow->particles().front();
  EXPECT_NEAR(flash.position.x, 0.0f, 0.3f) << "on the shot's line";
  EXPECT_NEAR(flash.position.y, 3.0f, 0.3f);
  EXPECT_LT(flash.position.z, 30.0f) << "on the titan's near side";
  EXPECT_LT(glow->SizeOf(flash), 0.5f * 2.0f * 0.95f) << "well under the titan's width";
  for (const auto& [renderer, own] : looks) EXPECT_EQ(renderer->sharedMaterial, own) << renderer->gameObject().name();
  StepSeconds(0.1f);
  EXPECT_EQ(glow->particleCount(), 0) << "gone in a moment";
}

TEST_F(ProjectileTest, BulletOnTheGroundRaisesAPuff) {
  Projectile& bullet = Launch("bullet", TypeWeapon::Gun, {0.0f, 2.0f, 20.0f}, {0.0f, -30.0f, 0.0f}, 10.0f, 0.0f);
  eng::Ref<eng::ParticleSystem> puffs = bullet.groundPuffs;
  ASSERT_TRUE(puffs);
  EXPECT_EQ(puffs->particleCount(), 0);
  Step(10);
  EXPECT_GT(puffs->particleCount(), 0);
  EXPECT_LT(puffs->transform().position().y, 0.5f);  // where it struck
}

// A grenade going off near the player shakes the camera a little, and the camera ends up exactly
// where it was.
TEST_F(ProjectileTest, BlastNearbyShakesTheCameraAndLetsItSettle) {
  eng::Transform& camera = parts.camera->transform();
  const eng::Vec3 rest = camera.localPosition();
  Launch("grenade", TypeWeapon::GrenadeLauncher, camera.position() + eng::Vec3(0.0f, 0.0f, 8.0f), {0.0f, -20.0f, 0.0f},
         10.0f, 3.0f);
  float furthest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Step();
    furthest = std::max(furthest, glm::distance(camera.localPosition(), rest));
  }
  EXPECT_GT(furthest, 0.005f);
  EXPECT_LT(furthest, 0.2f);  // kept small
  StepSeconds(0.5f);
  EXPECT_EQ(camera.localPosition(), rest);
}

}  // namespace

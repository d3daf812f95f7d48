#include "game/battle/projectile.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/particle_system.h"
#include "game/battle/camera_shake.h"
#include "game/battle/hit_flash.h"
#include "game/battle/loose_body.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/titan_controller.h"
#include "game/battle/weapon.h"
#include "game/state/game_sounds.h"

namespace {
constexpr float kGrenadeForce = 2650.0f;
constexpr float kBulletForce = 2250.0f;
constexpr float kBulletReleaseRadius = 0.9f;
constexpr float kBulletForceRadius = 1.5f;
constexpr float kGrenadeEffectLifetime = 0.8f;
constexpr float kLifetimeAfterContact = 1.0f;
constexpr int kPuffParticles = 7;
constexpr float kGrenadeShake = 0.07f;

TitanController* TitanOf(const eng::Collider& collider) {
  return collider.gameObject().GetComponentInParent<TitanController>();
}
}  // namespace

void Projectile::SetBody(eng::Rigidbody* body) { body_ = body; }

void Projectile::Awake() {
  body_ = GetComponentInChildren<eng::Rigidbody>(true);
  for (eng::Renderer* renderer : GetComponentsInChildren<eng::Renderer>(true)) renderers.emplace_back(renderer);
  collider = GetComponent<eng::Collider>();
}

void Projectile::OnCollisionEnter(const eng::Collision& collision) {
  if (typeWeapon == TypeWeapon::GrenadeLauncher)
    Explode(collision);
  else
    Strike(collision);
}

// A grenade explodes on its first contact of any kind. It damages one titan in its radius, and
// only when what it struck belongs to a titan.
void Projectile::Explode(const eng::Collision& collision) {
  // Several contacts can begin in the step the grenade lands; it explodes only once.
  if (IsContact) return;
  eng::Collider* struck = collision.collider;
  const eng::Vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;

  if (struck && TitanOf(*struck)) {
    for (eng::Collider* found : eng::Physics::OverlapSphere(scene(), transform().position(), RadiusDamage)) {
      if (!found->gameObject().CompareTag("Enemy")) continue;
      if (TitanController* titan = TitanOf(*found)) {
        titan->GetDamage(damage);
        break;
      }
    }
  }
  if (struck && struck->attachedRigidbody())
    KnockLoose(*struck->attachedRigidbody(), RadiusDamage, kGrenadeForce, point, RadiusDamage);

  Hide();
  CameraShake::Kick(kGrenadeShake, point);
  if (effectContact) {
    eng::GameObject& effect = scene().Instantiate(effectContact, point, eng::IdentityQuat());
    scene().Destroy(effect, kGrenadeEffectLifetime);
  }
  IsContact = true;
  if (collider) collider->SetEnabled(false);
  scene().Destroy(gameObject(), kLifetimeAfterContact);
}

// A bullet counts only its first "Enemy" contact, is removed at once by the ground, and after any
// other contact keeps flying for a second.
void Projectile::Strike(const eng::Collision& collision) {
  eng::Collider* struck = collision.collider;
  const eng::Vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  if (struck && struck->gameObject().CompareTag("Enemy") && !IsContact) {
    if (TitanController* titan = TitanOf(*struck)) {
      if (auto* flash = titan->GetComponent<HitFlash>()) flash->Flash(point);
      titan->GetDamage(damage);
    }
    Hide();
    if (effectContact) scene().Instantiate(effectContact, point, eng::IdentityQuat(), &transform());
    if (eng::Rigidbody* body = struck->attachedRigidbody())
      KnockLoose(*body, kBulletReleaseRadius, kBulletForce, point, kBulletForceRadius);
    IsContact = true;
    scene().Destroy(gameObject(), kLifetimeAfterContact);
    if (collider) collider->SetEnabled(false);
  }
  if (struck && !IsContact && !struck->gameObject().CompareTag("Enemy"))
    Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.hitStone, 0.6f);
  // Stone and earth throw up a puff where a bullet first strikes them.
  if (struck && !IsContact && !puffed_ && !struck->gameObject().CompareTag("Enemy") && groundPuffs) {
    puffed_ = true;
    groundPuffs->transform().SetPosition(point);
    groundPuffs->Emit(kPuffParticles);
  }
  if (struck && struck->gameObject().CompareTag("Ground")) scene().Destroy(gameObject());
  scene().Destroy(gameObject(), kLifetimeAfterContact);
}

void Projectile::Hide() {
  for (const eng::Ref<eng::Renderer>& renderer : renderers)
    if (renderer) renderer->SetEnabled(false);
}

void Projectile::KnockLoose(eng::Rigidbody& struck, float radius, float force, const eng::Vec3& point,
                            float forceRadius) {
  eng::Ref<eng::Rigidbody> struckRef(struck);
  eng::Ref<TitanController> titan(struck.GetComponentInParent<TitanController>());
  const std::vector<eng::Collider*> found = eng::Physics::OverlapSphere(scene(), struck.transform().position(), radius);
  for (eng::Collider* piece : found)
    if (piece->attachedRigidbody() && !IsPlayers(*piece->attachedRigidbody())) BreakOff(*piece, container_.Get());
  if (struckRef) struckRef->AddExplosionForce(force, point, forceRadius);
  bool standing = true;
  if (titan)
    if (auto* body = titan->GetComponent<LooseBody>()) standing = body->AfterHit();
  // A titan of loose pieces shot down to a few of them, or to a pair of legs, falls: a body that
  // is mostly gone cannot walk on unseen.
  const bool mostlyGone = titan && titan->ragdollController && titan->ragdollController->MostlyShotAway();
  if (titan && titan->Health > 0.0f && (!standing || mostlyGone)) titan->GetDamage(titan->Health);
}

// The player's own bodies never come loose: the body that picks up money, and the gun with its
// reach and the drawing it carries.
bool Projectile::IsPlayers(const eng::Rigidbody& body) {
  return body.gameObject().CompareTag("Player") || body.GetComponentInParent<Weapon>();
}

/*
 * The first collision sets off the whole blast: effect, camera shake, damage, then hidden
 * renderers. The object itself lingers briefly before it is destroyed, and IsGot keeps later
 * contacts in that time from exploding it again. Update removes the bomb as soon as no battle is
 * running.
 */
#include "game/battle/bomb.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/battle_manager.h"
#include "game/battle/camera_shake.h"
#include "game/battle/titan_controller.h"

namespace {
constexpr float kDirectHitDamage = 1000.0f;
constexpr float kLifetimeAfterBlast = 0.9f;
constexpr float kBlastShake = 0.14f;

TitanController* EnemyTitan(const eng::Collider& collider) {
  if (!collider.gameObject().CompareTag("Enemy")) return nullptr;
  return collider.gameObject().GetComponentInParent<TitanController>();
}
}  // namespace

void Bomb::Awake() {
  for (eng::MeshRenderer* renderer : GetComponentsInChildren<eng::MeshRenderer>(true)) renderers.emplace_back(renderer);
}

void Bomb::Update() {
  if (!BattleManager::IsBattle()) scene().Destroy(gameObject());
}

void Bomb::OnCollisionEnter(const eng::Collision& collision) {
  if (IsGot) return;
  const std::vector<eng::Collider*> inBlast = eng::Physics::OverlapSphere(scene(), transform().position(), RadiusDamage);
  // A collision may carry no contact points; the bomb's own position then stands in.
  const eng::Vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  if (effectBomb) scene().Instantiate(effectBomb, point, eng::IdentityQuat(), &transform());
  CameraShake::Kick(kBlastShake, point);
  // This blow comes on top of the blast loop: a titan struck directly with three tagged parts in
  // range takes 1000 + 3 * 150 = 1450 at the default Damage.
  if (collision.collider)
    if (TitanController* titan = EnemyTitan(*collision.collider)) titan->GetDamage(kDirectHitDamage);
  // One blow per titan body part in the blast.
  for (eng::Collider* part : inBlast)
    if (TitanController* titan = EnemyTitan(*part)) titan->GetDamage(Damage);
  // Shell and fins alike vanish in the blast.
  for (const eng::Ref<eng::MeshRenderer>& renderer : renderers)
    if (renderer) renderer->SetEnabled(false);
  IsGot = true;
  // The effect is parented to the bomb, so this delay also limits how long it can show.
  scene().Destroy(gameObject(), kLifetimeAfterBlast);
}

// One shot of the gun, a bullet or a grenade: deals its damage on the first hit that counts,
// knocks loose the pieces around what it struck, shows its impact effect and is removed.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level/level_records.h"

namespace eng {
class Collider;
class Renderer;
class ParticleSystem;
class Rigidbody;
}  // namespace eng

class Projectile : public eng::Behaviour {
 public:
  // Handed over by the gun at launch.
  float damage = 0.0f;
  TypeWeapon typeWeapon = TypeWeapon::Gun;
  float RadiusDamage = 0.0f;

  // Part of the projectile template.
  eng::Template effectContact;
  eng::Ref<eng::ParticleSystem> groundPuffs;  // the scene's emitter of puffs where bullets strike ground or stone

  eng::Rigidbody* Body() const { return body_.Get(); }
  void SetBody(eng::Rigidbody* body);
  eng::Transform* ContainerSphere() const { return container_ ? &container_->transform() : nullptr; }
  void SetContainerSphere(eng::GameObject* container) { container_ = container; }

  void Awake() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  void Explode(const eng::Collision& collision);
  void Strike(const eng::Collision& collision);
  // Frees every body within `radius` of the struck one but the player's own, then pushes the
  // struck body.
  void KnockLoose(eng::Rigidbody& struck, float radius, float force, const eng::Vec3& point, float forceRadius);
  static bool IsPlayers(const eng::Rigidbody& body);

  eng::Ref<eng::Rigidbody> body_;
  void Hide();

  std::vector<eng::Ref<eng::Renderer>> renderers;  // all of the shot's look, hidden on impact
  eng::Ref<eng::Collider> collider;
  eng::Ref<eng::GameObject> container_;
  bool IsContact = false;
  bool puffed_ = false;
};

#include "game/scene/projectile_template.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/projectile.h"
#include "game/scene/solid_parts.h"

namespace Tolvik::Level {
namespace {
// A shot that never meets the ground or a titan (fired over the horizon) is cleared after this:
// by then a bullet is some 150 units out, past the farthest titan.
constexpr float kMaxFlightSeconds = 3.0f;
}  // namespace

eng::Template MakeProjectileTemplate(const ProjectileKind& kind, const eng::Template& effectContact) {
  const auto material = eng::Material::Create(
      eng::Shader::Unlit, eng::Color::FromRGBA8(kind.color.r, kind.color.g, kind.color.b, kind.color.a));
  return eng::Template(kind.name, [kind, effectContact, material](eng::Scene& scene) -> eng::GameObject& {
    const bool grenade = kind.kind == "Grenade";
    eng::GameObject& shot = scene.CreateObject(kind.name);
    shot.transform().SetLocalScale(eng::Vec3(kind.radius * 2.0f));
    shot.AddComponent<eng::MeshRenderer>(SolidShapes::Get().sphere, material);
    auto& collider = shot.AddComponent<eng::SphereCollider>();
    collider.SetRadius(0.5f);
    auto& body = shot.AddComponent<eng::Rigidbody>();
    body.SetMass(kind.mass);
    body.SetUseGravity(grenade);  // grenades arc, bullets fly straight to the crosshair
    body.SetDrag(grenade ? 0.05f : 0.0f);
    body.SetContinuous(true);
    auto& projectile = shot.AddComponent<Projectile>();
    projectile.effectContact = effectContact;
    scene.Destroy(shot, kMaxFlightSeconds);
    return shot;
  });
}

}  // namespace Tolvik::Level

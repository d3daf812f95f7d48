#include "game/scene/projectile_template.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/battle/projectile.h"
#include "game/battle/tracer.h"
#include "game/scene/solid_parts.h"

namespace Tolvik::Level {
namespace {
// A shot that never meets the ground or a titan (fired over the horizon) is cleared after this:
// by then a bullet is some 150 units out, past the farthest titan.
constexpr float kMaxFlightSeconds = 3.0f;
constexpr float kCoreWidth = 0.5f;  // a tracer's core, in the bullet's radii
constexpr float kGlowWidth = 2.6f;  // the soft glow round a tracer's core, in core widths

eng::Color KindColor(const ProjectileKind& kind) {
  return eng::Color::FromRGBA8(kind.color.r, kind.color.g, kind.color.b, kind.color.a);
}

// A tracer: a white-hot core in a soft glow of the kind's colour, both thin lines with round ends.
struct TracerLook {
  std::shared_ptr<eng::Material> core, glow;
};
TracerLook MakeTracerLook(const ProjectileKind& kind) {
  const eng::Color color = KindColor(kind);
  auto glow = eng::Material::Create(eng::Shader::Unlit, eng::Color(color.r, color.g, color.b, 0.35f));
  glow->blend = eng::BlendMode::Additive;
  auto core = eng::Material::Create(eng::Shader::Unlit, Lerp(color, eng::Color::White(), 0.7f));
  core->blend = eng::BlendMode::Additive;
  return {core, glow};
}

eng::LineRenderer& AddStreakLine(eng::Scene& scene, eng::Transform& parent, const char* name, float width,
                                 const std::shared_ptr<eng::Material>& material) {
  eng::GameObject& object = scene.CreateObject(name, &parent);
  auto& line = object.AddComponent<eng::LineRenderer>();
  line.SetWidth(width);
  line.sharedMaterial = material;
  line.SetPositionCount(2);
  return line;
}

void AddTracer(eng::Scene& scene, eng::GameObject& shot, const ProjectileKind& kind, const TracerLook& look) {
  eng::GameObject& streak = scene.CreateObject("Streak", &shot.transform());
  auto& tracer = shot.AddComponent<Tracer>();
  tracer.streak = &streak;
  tracer.core = AddStreakLine(scene, streak.transform(), "Core", kind.radius * kCoreWidth, look.core);
  tracer.glow = AddStreakLine(scene, streak.transform(), "Glow", kind.radius * kCoreWidth * kGlowWidth, look.glow);
  streak.SetActive(false);
}

// A hand grenade: a ribbed olive egg with a dark band, a fuse cap and its lever.
struct GrenadeLook {
  std::shared_ptr<eng::Material> shell, band, metal;
};
GrenadeLook MakeGrenadeLook(const ProjectileKind& kind) {
  const eng::Color color = KindColor(kind);
  return {LitMaterial(color), LitMaterial(Lerp(color, eng::Color::Black(), 0.45f)),
          LitMaterial(eng::Color(0.62f, 0.6f, 0.55f))};
}

void AddGrenade(eng::Scene& scene, eng::GameObject& shot, float radius, const GrenadeLook& look) {
  const auto& shapes = SolidShapes::Get();
  const float d = radius * 2.0f;
  eng::Transform& root = shot.transform();
  AddSolid(scene, root, "Shell", eng::Vec3(0.0f), eng::Vec3(d, d * 1.25f, d), shapes.sphere, look.shell);
  AddSolid(scene, root, "Band", eng::Vec3(0.0f), eng::Vec3(d * 1.04f, d * 0.16f, d * 1.04f), shapes.cylinder, look.band);
  AddSolid(scene, root, "Cap", eng::Vec3(0.0f, d * 0.62f, 0.0f), eng::Vec3(d * 0.36f, d * 0.22f, d * 0.36f), shapes.cylinder,
           look.metal);
  AddSolid(scene, root, "Lever", eng::Vec3(d * 0.2f, d * 0.42f, 0.0f), eng::Vec3(d * 0.1f, d * 0.5f, d * 0.16f), shapes.box,
           look.metal);
}

}  // namespace

eng::Template MakeProjectileTemplate(const ProjectileKind& kind, const eng::Template& effectContact,
                                     eng::ParticleSystem* groundPuffs) {
  const TracerLook tracer = MakeTracerLook(kind);
  const GrenadeLook grenadeLook = MakeGrenadeLook(kind);
  return eng::Template(kind.name, [kind, effectContact, puffs = eng::Ref<eng::ParticleSystem>(groundPuffs), tracer,
                                   grenadeLook](eng::Scene& scene) -> eng::GameObject& {
    const bool grenade = kind.kind == "Grenade";
    eng::GameObject& shot = scene.CreateObject(kind.name);
    auto& collider = shot.AddComponent<eng::SphereCollider>();
    collider.SetRadius(kind.radius);
    auto& body = shot.AddComponent<eng::Rigidbody>();
    body.SetMass(kind.mass);
    body.SetUseGravity(grenade);  // grenades arc, bullets fly straight to the crosshair
    body.SetDrag(grenade ? 0.05f : 0.0f);
    body.SetContinuous(true);
    if (grenade)
      AddGrenade(scene, shot, kind.radius, grenadeLook);
    else
      AddTracer(scene, shot, kind, tracer);
    auto& projectile = shot.AddComponent<Projectile>();
    projectile.effectContact = effectContact;
    projectile.groundPuffs = puffs;
    scene.Destroy(shot, kMaxFlightSeconds);
    return shot;
  });
}

}  // namespace Tolvik::Level

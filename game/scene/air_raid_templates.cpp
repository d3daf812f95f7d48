/*
 * Builds the templates for an air raid from plain solid shapes, as recipes that run when a
 * template is instantiated. They chain by value: the explosion template goes into the bomb
 * template, and that one into the bomber template, so they must be made in that order. Damage,
 * radius, speed and rate of fire come from the tuning; sizes, colours and the bomb's mass are
 * fixed here.
 */
#include "game/scene/air_raid_templates.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "game/battle/airplane.h"
#include "game/battle/blob_shadow.h"
#include "game/battle/bomb.h"
#include "game/scene/solid_parts.h"

namespace Tolvik::Level {
namespace {
// At 9 the smallest disc has a radius of 3.
constexpr float kBomberShadowRadius = 9.0f;  // the smallest disc a caster high up casts is a third of this
}  // namespace

eng::Template MakeBombTemplate(const AirRaidTuning& tuning, const eng::Template& explosion) {
  const auto shell = LitMaterial(eng::Color(0.22f, 0.24f, 0.2f));
  const auto fins = LitMaterial(eng::Color(0.55f, 0.12f, 0.1f));
  // Tuning and explosion are captured by copy because the builder can run after the caller's
  // references have ended; later changes to the caller's tuning don't reach this template.
  return eng::Template("Bomb", [tuning, explosion, shell, fins](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& bomb = scene.CreateObject("Bomb");
    AddSolid(scene, bomb.transform(), "Shell", eng::Vec3(0.0f), eng::Vec3(0.5f, 0.9f, 0.5f), SolidShapes::Get().sphere,
             shell);
    // Fins sit towards +Y, so an unturned bomb points nose down.
    AddSolid(scene, bomb.transform(), "Fins", eng::Vec3(0.0f, 0.45f, 0.0f), eng::Vec3(0.55f, 0.2f, 0.08f),
             SolidShapes::Get().box, fins);
    // The collision radius is set apart from the shell's size, so resizing one leaves the other as
    // it was.
    auto& collider = bomb.AddComponent<eng::SphereCollider>();
    collider.SetRadius(0.3f);
    bomb.AddComponent<eng::Rigidbody>().SetMass(5.0f);
    auto& component = bomb.AddComponent<Bomb>();
    component.Damage = tuning.bombDamage;
    component.RadiusDamage = tuning.bombRadius;
    component.effectBomb = explosion;
    return bomb;
  });
}

eng::Template MakeBomberTemplate(const AirRaidTuning& tuning, const eng::Template& bomb) {
  const auto hull = LitMaterial(eng::Color(0.36f, 0.42f, 0.34f));
  const auto trim = LitMaterial(eng::Color(0.2f, 0.23f, 0.2f));
  const auto glass = LitMaterial(eng::Color(0.55f, 0.75f, 0.85f));
  return eng::Template("Bomber", [tuning, bomb, hull, trim, glass](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& plane = scene.CreateObject("Bomber");
    const auto& shapes = SolidShapes::Get();
    // The cylinder's length is its local Y, hence the 6 in the middle; the quarter turn about X
    // below lays it along Z, between the nose at +3 and the tail at -2.8. Only this part is
    // turned, so the others are placed in the plane's own axes, with +Z forward.
    eng::GameObject& body = AddSolid(scene, plane.transform(), "Fuselage", eng::Vec3(0.0f), eng::Vec3(1.4f, 6.0f, 1.4f),
                                     shapes.cylinder, hull);
    body.transform().SetLocalRotation(eng::Euler(90.0f, 0.0f, 0.0f));
    AddSolid(scene, plane.transform(), "Nose", eng::Vec3(0.0f, 0.0f, 3.0f), eng::Vec3(1.4f), shapes.sphere, hull);
    AddSolid(scene, plane.transform(), "Cockpit", eng::Vec3(0.0f, 0.55f, 2.2f), eng::Vec3(0.8f, 0.6f, 1.2f), shapes.sphere,
             glass);
    AddSolid(scene, plane.transform(), "Wings", eng::Vec3(0.0f, 0.0f, 0.4f), eng::Vec3(11.0f, 0.18f, 1.8f), shapes.box,
             hull);
    AddSolid(scene, plane.transform(), "Tail", eng::Vec3(0.0f, 0.0f, -2.8f), eng::Vec3(3.8f, 0.14f, 1.0f), shapes.box, trim);
    AddSolid(scene, plane.transform(), "Fin", eng::Vec3(0.0f, 0.8f, -2.8f), eng::Vec3(0.14f, 1.5f, 1.0f), shapes.box, trim);
    for (float side : {-2.6f, 2.6f})
      AddSolid(scene, plane.transform(), "Engine", eng::Vec3(side, -0.2f, 0.9f), eng::Vec3(0.7f, 0.7f, 1.6f), shapes.sphere,
               trim);
    // Flying high above the view, the bomber shows itself by its shadow racing over the ground.
    plane.AddComponent<BlobShadow>().radius = kBomberShadowRadius;
    auto& airplane = plane.AddComponent<Airplane>();
    airplane.speed = tuning.bomberSpeed;
    airplane.RateOfFire = tuning.bomberRateOfFire;
    airplane.prefabBomb = bomb;
    return plane;
  });
}

}  // namespace Tolvik::Level

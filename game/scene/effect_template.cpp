/*
 * Sets up particle systems in code for two uses. MakeEffectTemplate prepares one material and
 * returns a template whose lambda builds a complete burst object each time it runs, while AddGlow
 * adds a single emitter to the scene at once and leaves it silent until told to emit. Both switch
 * off looping and steady emission, so particles come only from a burst or a direct call.
 */
#include "game/scene/effect_template.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/battle/effect_sound.h"

namespace Tolvik::Level {

eng::Template MakeEffectTemplate(const EffectData& effect, bool playOnCreate) {
  // Puffs fade out over their own size as they sink into the ground or a titan, rather than being
  // cut off by it where the camera renders its depth.
  auto material = eng::Material::Create(eng::Shader::Particle);
  material->blend = eng::BlendMode::Alpha;
  material->depthFade = effect.size;
  // The lambda holds a copy of the effect, so a sound id that LoadSounds sets after this point
  // would not reach it.
  return eng::Template(effect.name, [effect, playOnCreate, material](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& object = scene.CreateObject(effect.name);
    auto& particles = object.AddComponent<eng::ParticleSystem>();
    particles.sharedMaterial = material;
    const eng::Color color = eng::Color::FromRGBA8(effect.color.r, effect.color.g, effect.color.b, effect.color.a);
    particles.playOnAwake = playOnCreate;
    particles.looping = false;
    particles.duration = effect.lifetime;
    particles.rateOverTime = 0.0f;
    particles.bursts = {eng::ParticleBurst{0.0f, effect.count}};
    particles.shape = eng::ParticleShape::Sphere;
    particles.shapeRadius = effect.size;
    // No particle outlives the burst's duration: a lifetime of 1 second gives particles that last
    // 0.6 to 1 second.
    particles.startLifetime = eng::MinMax(effect.lifetime * 0.6f, effect.lifetime);
    particles.startSpeed = eng::MinMax(effect.speed * 0.5f, effect.speed);
    particles.startSize = eng::MinMax(effect.size * 0.7f, effect.size * 1.3f);
    particles.startColor = color;
    particles.startColor2 = Lerp(color, eng::Color::White(), 0.35f);
    particles.gravityModifier = 0.6f;
    // Puffs already in the air stay where they are when the emitter is moved to the next impact.
    particles.simulationSpace = eng::ParticleSimulationSpace::World;
    particles.sizeOverLifetimeEnd = 0.2f;
    particles.colorOverLifetimeEnd = eng::Color(1.0f, 1.0f, 1.0f, 0.0f);
    // An emitter that waits to be replayed gets no sound component, even if its effect has a
    // sound.
    if (playOnCreate && effect.sound.id != eng::kNoSound) object.AddComponent<EffectSound>().sound = effect.sound.id;
    return object;
  });
}

eng::ParticleSystem& AddGlow(eng::Scene& scene, eng::Transform& parent, const eng::Color& color, float size, float seconds,
                             eng::ParticleSimulationSpace space) {
  eng::GameObject& object = scene.CreateObject("Glow", &parent);
  auto& glow = object.AddComponent<eng::ParticleSystem>();
  glow.playOnAwake = false;
  glow.looping = false;
  glow.rateOverTime = 0.0f;
  glow.shape = eng::ParticleShape::Sphere;
  // With no radius and no speed, a flash stays exactly at the emitter's origin.
  glow.shapeRadius = 0.0f;
  glow.startSpeed = 0.0f;
  glow.startLifetime = seconds;
  glow.startSize = size;
  glow.startColor = glow.startColor2 = color;
  glow.sizeOverLifetimeEnd = 0.7f;
  glow.colorOverLifetimeEnd = eng::Color(1.0f, 1.0f, 1.0f, 0.0f);
  glow.simulationSpace = space;
  glow.material().blend = eng::BlendMode::Additive;
  return glow;
}

}  // namespace Tolvik::Level

// ParticleSystem: emits soft round particles from a cone, sphere or hemisphere along the object's
// +Z axis, by a rate and by timed bursts, and moves them under gravity. Size and colour run from
// their start values through the over-lifetime multipliers. Particles live in the object's space
// (they move with it) or in world space (they stay where they were emitted). Playback advances with
// the scene's scaled time while the system's object is active.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace eng {

// A constant, or a random value between min and max drawn per particle.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  MinMax(float v = 0.0f) : min(v), max(v) {}  // NOLINT: a plain number is a constant
  MinMax(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Cone, Sphere, Hemisphere };

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;
  Color startColor;
  float startSize;
  float age;
  float lifetime;
};

class ParticleSystem : public Renderer {
 public:
  // Main settings.
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;  // plays when first updated after being enabled
  MinMax startLifetime{1.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{0.2f};
  Color startColor = Color::White();
  Color startColor2 = Color::White();  // each particle takes a random colour between the two
  float gravityModifier = 0.0f;       // 1 = normal gravity
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;

  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;
  float shapeAngle = 25.0f;  // cone half angle, degrees

  // Over lifetime: multipliers at birth and at death, blended linearly by age.
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;
  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeEnd = Color::White();

  ParticleSystem();

  // Starts (or restarts) playback from time 0; with children, also every particle system below.
  void Play(bool withChildren = true);
  // Stops emitting; particles already out live on unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once (playing or not).
  void Emit(int count);
  // Advances the system by `dt` seconds (Update does this every frame).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle now.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void OnEnable() override;
  void Update() override;
  void Collect(FrameBuilder& frame) override;

 protected:
  Shader defaultShader() const override { return Shader::Particle; }

 private:
  void PlaySelf();
  void EmitOne();
  float NextFloat();
  float Between(const MinMax& m) { return m.min + (m.max - m.min) * NextFloat(); }

  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  bool autoPlayPending_ = false;
  uint64_t rng_;
};

}  // namespace eng

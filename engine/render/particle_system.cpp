/*
 * Emits, moves and draws particles. Update starts a pending automatic play and then runs Simulate,
 * which ages and moves the live particles, drops the expired ones and emits new ones through
 * EmitOne. Rate emission, bursts and Emit all go through EmitOne, so maxParticles holds for each
 * of them. Collect turns the live particles into camera-facing quads and submits them as one
 * batch.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/frame_builder.h"

namespace eng {

namespace {

constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

// Soft round dot shared by all particle systems.
const Texture* DotTexture() {
  // Built on first use and kept by the static pointer, so the raw pointer handed to batches stays
  // valid between frames.
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        // Solid out to two thirds of the radius, then fading to nothing at the edge: r = 0.8 gives
        // about 0.6. The texels are white, so the vertex colour alone tints the dot.
        const float a = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
        const size_t i = static_cast<size_t>(y * n + x) * 4;
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = static_cast<uint8_t>(a * 255.0f);
      }
    return Texture::Create(n, n, std::move(px));
  }();
  return dot.get();
}

// Gives each new system a different starting state. The counter starts from the same value in each
// run, so systems created in the same order repeat their sequences.
uint64_t NextSeed() {
  static uint64_t counter = 0x9E3779B97F4A7C15ull;
  counter += 0x9E3779B97F4A7C15ull;
  return counter;
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

float ParticleSystem::NextFloat() {
  // splitmix64: the effects draw from their own stream and never disturb the game's random numbers.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

// Restarts the clock and the emission but keeps the particles already out. Clearing the pending
// flag stops the next Update from starting the system a second time.
void ParticleSystem::PlaySelf() {
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  autoPlayPending_ = false;
  // Bursts due at time 0 go out at once.
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0.0f)
      for (int i = 0; i < b.count; ++i) EmitOne();
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  const auto stopOne = [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    // A system stopped before its first Update must not be started by playOnAwake.
    ps.autoPlayPending_ = false;
    if (clear) ps.particles_.clear();
    // Set after the optional clear: a system with particles still out counts as playing until
    // Simulate drops the last one.
    ps.playing_ = !ps.particles_.empty();
  };
  if (!withChildren) {
    stopOne(*this);
    return;
  }
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) stopOne(*ps);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    return;
  }
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed. A negative maxParticles counts as zero.
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  const float pi = std::numbers::pi_v<float>;
  // Direction and start point in the system's own space.
  Vec3 dir(0.0f, 0.0f, 1.0f), start(0.0f);
  const float u = NextFloat(), v = NextFloat();
  switch (shape) {
    case ParticleShape::Cone: {
      const float spin = 2.0f * pi * u;
      // The square root spreads start points evenly over the disc instead of crowding the centre.
      // Tilt grows with the same r: with a 25 degree angle and radius 0.1, v = 0.25 gives r = 0.5,
      // so the particle starts 0.05 from the axis and leans 12.5 degrees.
      const float r = std::sqrt(v);
      const float tilt = glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)) * r;
      dir = {std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt)};
      start = Vec3(std::cos(spin), std::sin(spin), 0.0f) * (shapeRadius * r);
      break;
    }
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      // An evenly drawn z gives directions spread evenly over the sphere. The hemisphere uses u
      // directly, so z is never negative.
      const float z = shape == ParticleShape::Sphere ? 1.0f - 2.0f * u : u;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      const float spin = 2.0f * pi * v;
      dir = {ring * std::cos(spin), ring * std::sin(spin), z};
      // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius.
      start = dir * (shapeRadius * std::cbrt(NextFloat()));
      break;
    }
  }
  Particle p;
  const float speed = Between(startSpeed);
  if (simulationSpace == ParticleSimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.TransformPoint(start);
    // Only the rotation is applied to the direction, so the object's scale leaves the speed alone.
    p.velocity = t.rotation() * dir * speed;
  } else {
    p.position = start;
    p.velocity = dir * speed;
  }
  p.startColor = Lerp(startColor, startColor2, NextFloat());
  p.startSize = Between(startSize);
  p.age = 0.0f;
  // SizeOf and ColorOf divide by the lifetime, so it must stay above zero.
  p.lifetime = std::max(Between(startLifetime), 1e-4f);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move what is out.
  Vec3 gravity = kGravity * gravityModifier;
  // Local velocities turn with the object; bringing gravity into its space keeps the pull
  // downwards in the world.
  if (simulationSpace == ParticleSimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Done before emission, so expired particles free their places under maxParticles. New particles
  // first age and move in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    const float before = time_;
    float after = before + dt;
    // The lower limit keeps the division by d valid and lets the cycle loop below advance.
    const float d = std::max(duration, 1e-3f);
    // Rate emission, and bursts whose time falls in (before, after] of this cycle (wrapping when looping).
    emitDebt_ += std::max(rateOverTime, 0.0f) * (looping ? dt : std::max(0.0f, std::min(after, d) - before));
    // The fraction left over carries to the next step: at rate 10 and dt 0.016 the debt grows by
    // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    while (emitDebt_ >= 1.0f) {
      EmitOne();
      emitDebt_ -= 1.0f;
    }
    for (const ParticleBurst& b : bursts) {
      if (b.time <= 0.0f && !looping) continue;  // went out in Play
      float cycleStart = looping ? std::floor(before / d) * d : 0.0f;
      // A step can cross several cycles. With d = 1, going from 0.9 to 1.1 fires a looping burst
      // of time 0 at 1.0. The start of the interval is excluded, so the burst sent by PlaySelf at
      // 0 is not repeated.
      for (; cycleStart <= after; cycleStart += d) {
        const float at = cycleStart + b.time;
        if (at > before && at <= after)
          for (int i = 0; i < b.count; ++i) EmitOne();
        if (!looping) break;
      }
    }
    if (!looping && after >= d) {
      emitting_ = false;
      after = d;
    }
    time_ = looping ? std::fmod(after, d) : after;
  }
  playing_ = emitting_ || !particles_.empty();
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.startSize * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return p.startColor * Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
}

// Playback waits for the first Update, so settings and bursts assigned after enabling still count.
void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  autoPlayPending_ = true;
}

void ParticleSystem::Update() {
  if (autoPlayPending_ && playOnAwake) PlaySelf();
  // Cleared even when playOnAwake is off, so turning it on later has no effect until the system is
  // enabled again.
  autoPlayPending_ = false;
  Simulate(Time::deltaTime);
}

void ParticleSystem::Collect(FrameBuilder& frame) {
  if (particles_.empty()) return;
  const Material& m = drawMaterial();
  const ViewInfo& view = frame.view();
  const Mat4& model = transform().localToWorldMatrix();
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  auto& verts = frame.vertices();
  auto& idx = frame.indices();
  // Taken before any index is added, as it marks where this system's indices begin.
  const uint32_t first = frame.indexMark();
  for (const Particle& p : particles_) {
    const Vec3 centre = local ? Vec3(model * Vec4(p.position, 1.0f)) : p.position;
    const float h = SizeOf(p) * 0.5f;
    // The camera's right and up axes span the quad, so it faces the view. The object's scale moves
    // local centres but does not change particle size.
    const Vec3 r = view.right * h, u = view.up * h;
    const Vec4 c = (ColorOf(p) * m.color()).vec4();
    const auto base = static_cast<uint32_t>(verts.size());
    verts.push_back({centre - r - u, {0, 0}, c});
    verts.push_back({centre + r - u, {1, 0}, c});
    verts.push_back({centre + r + u, {1, 1}, c});
    verts.push_back({centre - r + u, {0, 1}, c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
  }
  DynamicBatch state;
  state.texture = m.mainTexture ? m.mainTexture.get() : DotTexture();
  // The dot's soft edge needs blending, so an opaque material is drawn with alpha.
  state.blend = m.blend == BlendMode::Opaque ? BlendMode::Alpha : m.blend;
  state.stencil = FrameBuilder::StencilFor(maskInteraction);
  state.depthFade = m.depthFade;
  state.fog = true;
  frame.Submit(first, state, sortingOrder, transform().position());
}

}  // namespace eng

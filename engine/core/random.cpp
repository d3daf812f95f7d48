/*
 * Every draw comes from one shared xoshiro128** state, so a result depends on the seed and on how
 * many draws were made before it. NextUInt advances the state, Below turns its output into an
 * unbiased integer, and the float and point draws scale it. The state starts as if seeded with 0,
 * so draws made before InitState repeat from run to run.
 */
#include "engine/core/random.h"

#include <algorithm>

namespace eng {

namespace {

// xoshiro128** state, seeded through splitmix64 so that any seed (0 included) gives a good state.
struct State {
  uint32_t s[4];
};

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

State Seeded(uint64_t seed) {
  State st{};
  const uint64_t a = SplitMix(seed);
  const uint64_t b = SplitMix(seed);
  st.s[0] = static_cast<uint32_t>(a);
  st.s[1] = static_cast<uint32_t>(a >> 32);
  st.s[2] = static_cast<uint32_t>(b);
  st.s[3] = static_cast<uint32_t>(b >> 32);
  return st;
}

State g_state = Seeded(0);

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Uniform integer in [0, n) for 0 < n <= 2^32, without modulo bias (Lemire's method).
uint64_t Below(uint64_t n) {
  // Takes no draw: Range(3, 4) returns 3 and leaves the sequence where it was.
  if (n <= 1) return 0;
  if (n > 0xFFFFFFFFull) return Random::NextUInt();  // n == 2^32: every 32-bit value is fair
  uint64_t m = static_cast<uint64_t>(Random::NextUInt()) * n;
  uint32_t low = static_cast<uint32_t>(m);
  const uint32_t bound = static_cast<uint32_t>(n);
  // The threshold is 2^32 mod n, always below n, so this test usually avoids the division. For n =
  // 6 it is 4: products whose low half is 0 to 3 are drawn again.
  if (low < bound) {
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    while (low < threshold) {
      m = static_cast<uint64_t>(Random::NextUInt()) * n;
      low = static_cast<uint32_t>(m);
    }
  }
  return m >> 32;
}

}  // namespace

void Random::InitState(uint64_t seed) { g_state = Seeded(seed); }

uint32_t Random::NextUInt() {
  uint32_t* s = g_state.s;
  const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  // Work in 64 bits: the span of two ints can exceed what an int holds.
  const int64_t lo = a, hi = b;
  if (lo < hi) return static_cast<int>(lo + static_cast<int64_t>(Below(static_cast<uint64_t>(hi - lo))));
  // Counts down from a: Range(5, 2) subtracts 0, 1 or 2 and gives 5, 4 or 3.
  return static_cast<int>(lo - static_cast<int64_t>(Below(static_cast<uint64_t>(lo - hi))));
}

float Random::value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

float Random::Range(float a, float b) {
  const double v = static_cast<double>(NextUInt()) / 4294967295.0;
  const float r = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * v);
  // Rounding to float could step just past an end, so the result is held between the two,
  // whichever is larger.
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

Vec3 Random::insideUnitSphere() {
  // Points of the cube outside the sphere are thrown away, which keeps the rest uniform by volume
  // but makes the number of draws per call vary.
  for (;;) {
    const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace eng

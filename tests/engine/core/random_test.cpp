// The shared generator: seeding repeats draws, and the range rules hold at the edges.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/random.h"

namespace {

using eng::Random;

TEST(Random, SameSeedSameDraws) {
  Random::InitState(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 16; ++i) first.push_back(Random::NextUInt());
  Random::InitState(42);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::NextUInt(), first[static_cast<size_t>(i)]);
  Random::InitState(43);
  EXPECT_NE(Random::NextUInt(), first[0]);
}

TEST(Random, IntRangeRules) {
  Random::InitState(7);
  struct Case {
    int a, b, lo, hi;  // every draw in [lo, hi], and both ends seen
  };
  for (const Case c : {Case{0, 3, 0, 2}, Case{5, 5, 5, 5}, Case{3, 0, 1, 3}, Case{-2, 2, -2, 1}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.a, c.b);
      ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
      ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
      seen.insert(v);
    }
    EXPECT_EQ(*seen.begin(), c.lo);
    EXPECT_EQ(*seen.rbegin(), c.hi);
  }
  const int wide = Random::Range(INT_MIN, INT_MAX);  // the span does not overflow
  EXPECT_LT(wide, INT_MAX);
}

TEST(Random, FloatRangeIncludesBothEndsAndStaysInside) {
  Random::InitState(9);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  for (int i = 0; i < 200; ++i) EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
}

}  // namespace

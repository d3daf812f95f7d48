// Easing curves: every curve starts at 0 and ends at 1 without a jump, the in-out curves pass the
// middle, and a few known values pin the formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace eng {
namespace {

// Samples the easing functions directly, with no scene or clock. One test walks the whole enum by
// index and checks the rules shared by all curves, including the name lookup in both directions.
// The others compare single points with hand-worked results and scan three Out curves for their
// extremes.
TEST(Ease, EveryCurveRunsFromZeroToOneWithoutJumps) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
    EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    // Time outside 0 to 1 is held at the nearer end, so a late frame cannot carry a value past its
    // target.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    const std::string_view name = EaseName(e);
    if (name.starts_with("InOut")) {
      EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-4f);
    }
    // Small steps everywhere: no curve jumps between neighbouring samples.
    for (int k = 0; k < 1000; ++k) {
      const float a = Evaluate(e, k / 1000.0f), b = Evaluate(e, (k + 1) / 1000.0f);
      // A step is 0.001 of the time, so 0.06 allows a slope of up to 60: steep elastic swings
      // pass, a break between two pieces of a curve does not.
      ASSERT_LT(std::abs(b - a), 0.06f) << "at " << k / 1000.0f;
    }
    EXPECT_EQ(EaseFromName(name), e);
  }
  EXPECT_EQ(EaseFromName("Sideways"), std::nullopt);
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and InBounce at 0.5 mirrors
  // OutBounce, 1 - 0.765625 = 0.234375. InBack comes out near -0.088, below its start.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
      {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, 0.5f * 0.5f * 0.5f * 2.70158f - 1.70158f * 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, BackAndElasticOvershootBounceDoesNot) {
  float backMax = 0.0f, elasticMax = 0.0f, bounceMax = 0.0f, bounceMin = 1.0f;
  for (int k = 0; k <= 100; ++k) {
    const float t = k / 100.0f;
    backMax = std::max(backMax, Evaluate(Ease::OutBack, t));
    elasticMax = std::max(elasticMax, Evaluate(Ease::OutElastic, t));
    bounceMax = std::max(bounceMax, Evaluate(Ease::OutBounce, t));
    bounceMin = std::min(bounceMin, Evaluate(Ease::OutBounce, t));
  }
  EXPECT_GT(backMax, 1.05f);
  EXPECT_GT(elasticMax, 1.05f);
  EXPECT_LE(bounceMax, 1.0f);
  EXPECT_GE(bounceMin, 0.0f);
}

}  // namespace
}  // namespace eng

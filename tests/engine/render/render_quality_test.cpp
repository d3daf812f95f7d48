// The player's multisampling and render scale: kept in the settings store, read back, and bad
// stored values never reach the renderer.
#include <gtest/gtest.h>

#include "engine/render/render_quality.h"
#include "engine/storage/settings.h"

namespace eng {
namespace {

// Saves multisampling and render scale through the settings store and loads them back. The chosen
// values are static, so the fixture closes the store around each test and puts the values back
// afterwards, which keeps one test's choice from reaching the next. Out-of-range choices given to
// Set are brought to a permitted value, while unusable stored ones fall back to the defaults.
class RenderQualityStore : public ::testing::Test {
 protected:
  void SetUp() override { Settings::Close(); }
  void TearDown() override {
    Settings::Close();
    RenderQuality::msaa = RenderQuality::kDefaultMsaa;
    RenderQuality::scale = 1.0f;
  }
};

TEST_F(RenderQualityStore, ChoiceIsStoredAndReadBackWithinRange) {
  struct Case {
    int samples;
    float scale;
    int wantMsaa;
    float wantScale;
  };
  // For example, 3 samples become 2, 16 become 4 and -1 becomes 0, while the scale is held between
  // 0.5 and 1.
  const Case cases[] = {{4, 1.0f, 4, 1.0f}, {2, 0.75f, 2, 0.75f}, {0, 0.5f, 0, 0.5f},
                        {3, 0.3f, 2, 0.5f}, {16, 2.0f, 4, 1.0f}, {-1, 0.6f, 0, 0.6f}};
  for (const Case& c : cases) {
    RenderQuality::Set(c.samples, c.scale);
    // Spoils the live values, so the checks pass only if Load really restores them from the store.
    RenderQuality::msaa = -7;
    RenderQuality::scale = 0.0f;
    RenderQuality::Load();
    EXPECT_EQ(RenderQuality::msaa, c.wantMsaa) << c.samples;
    EXPECT_FLOAT_EQ(RenderQuality::scale, c.wantScale) << c.scale;
  }
}

TEST_F(RenderQualityStore, NothingOrNonsenseStoredGivesTheDefaults) {
  RenderQuality::Load();
  EXPECT_EQ(RenderQuality::msaa, RenderQuality::kDefaultMsaa);
  EXPECT_FLOAT_EQ(RenderQuality::scale, RenderQuality::kDefaultScale);
  // Written straight into the store, past the correction in Set, so that Load has to reject them.
  Settings::SetInt(RenderQuality::kMsaaKey, 8);
  Settings::SetInt(RenderQuality::kScaleKey, 20);
  RenderQuality::Load();
  EXPECT_EQ(RenderQuality::msaa, RenderQuality::kDefaultMsaa);
  EXPECT_FLOAT_EQ(RenderQuality::scale, RenderQuality::kDefaultScale);
}

}  // namespace
}  // namespace eng

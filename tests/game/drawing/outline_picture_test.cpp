// The pattern picture made from an outline: light inside, a dark edge on the outline, clear outside,
// and its pivot on the outline's origin.
#include "game/drawing/outline_picture.h"

#include <gtest/gtest.h>

namespace {

glm::u8vec4 PixelAt(const OutlinePicture& pic, eng::Vec2 unit) {
  // Outline units to a pixel, through the pivot; rows are stored top first.
  const int x = static_cast<int>(pic.pivot.x * pic.width + unit.x * pic.pixelsPerUnit);
  const int y = static_cast<int>(pic.pivot.y * pic.height + unit.y * pic.pixelsPerUnit);
  const size_t at = (static_cast<size_t>(pic.height - 1 - y) * pic.width + x) * 4;
  return {pic.rgba[at], pic.rgba[at + 1], pic.rgba[at + 2], pic.rgba[at + 3]};
}

TEST(OutlinePicture, FillsTheInsideEdgesTheOutlineAndLeavesTheOutsideClear) {
  // An L shape off-centre, so a wrong pivot or a flipped row order lands on the wrong colour.
  const std::vector<eng::Vec2> outline{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.5f}, {0, 1.5f}};
  OutlineStyle style;
  style.pixelsPerUnit = 40.0f;
  const OutlinePicture pic = DrawOutlinePicture(outline, style);

  ASSERT_EQ(pic.rgba.size(), static_cast<size_t>(pic.width) * pic.height * 4);
  EXPECT_EQ(PixelAt(pic, {1.5f, 0.25f}), style.fill);   // inside the foot
  EXPECT_EQ(PixelAt(pic, {0.25f, 1.2f}), style.fill);   // inside the upright
  EXPECT_EQ(PixelAt(pic, {1.0f, 0.0f}), style.edge);    // on the bottom edge
  EXPECT_EQ(PixelAt(pic, {0.5f, 1.0f}), style.edge);    // on the inner corner's edge
  EXPECT_EQ(PixelAt(pic, {1.5f, 1.2f}).w, 0);           // outside, in the notch of the L
}

TEST(OutlinePicture, NeedsThreePointsForAnInside) {
  for (const auto& outline : {std::vector<eng::Vec2>{}, std::vector<eng::Vec2>{{0, 0}, {1, 1}}}) {
    const OutlinePicture pic = DrawOutlinePicture(outline);
    EXPECT_EQ(pic.width, 0);
    EXPECT_TRUE(pic.rgba.empty());
  }
}

}  // namespace

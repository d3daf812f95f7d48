// Where the drawing phase's world objects hang in front of the drawing camera (local to the
// camera, which looks along +Z): the strokes lie at world z = 2 with the camera at z = 0, the
// pattern just behind them, the paper behind that and the tutorial hand in front.
#pragma once
#include "engine/core/math.h"

namespace Tolvik::Level::DrawingView {

inline constexpr const char* kPaper = "DrawingPaper";
inline constexpr const char* kPattern = "PatternWeapon";

inline constexpr eng::Vec3 kPatternPlace{0.0f, 0.7f, 2.5f};
inline constexpr eng::Vec3 kPaperPlace{0.0f, 0.0f, 3.0f};
inline constexpr eng::Vec3 kTutorialPlace{kPatternPlace.x, kPatternPlace.y, 1.5f};

// Drawing order of the see-through items: after the scenery's haze and glass (order 0), which the
// paper hides, then pattern, ink and hand on top of each other.
inline constexpr int kPaperOrder = 100;
inline constexpr int kPatternOrder = 101;
inline constexpr int kInkOrder = 102;
inline constexpr int kHandOrder = 103;

}  // namespace Tolvik::Level::DrawingView

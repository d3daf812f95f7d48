// Turns a confirmed stroke into a solid part of the gun: a flat-shaded slab along the stroke's
// points, in the stroke's ink colour, in place of the flat ribbon drawn while drawing.
#pragma once

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

namespace GunModel {

// Thickness of the slab, in the stroke's own units (the mount's, once the points are local).
inline constexpr float kThickness = 1.2f;
inline constexpr float kWidth = 0.6f;

void Solidify(eng::GameObject& stroke, eng::LineRenderer& line);

}  // namespace GunModel

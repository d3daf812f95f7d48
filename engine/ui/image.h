// Image: a sprite, or a plain colour when it has none, stretched over its rectangle and tinted by
// its colour. A sliced image keeps the sprite's border at its size (one sprite pixel per reference
// pixel) and stretches only the middle, for rounded panels and buttons. The fill amount (0..1)
// shows only part of it: a bar growing from one side (a sliced bar keeps its rounded ends), or a
// pie sweeping around the centre (charge gauges, progress bars).
#pragma once
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts. Horizontal: Left / Right; vertical: Bottom / Top; radial: the side of
  // the rectangle the sweep starts from.
  enum class FillOrigin { Left, Right, Bottom, Top };

  enum class Type { Simple, Sliced };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  // Shrinks the drawn area to the sprite's proportions, centred in the rectangle.
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  void Draw(const UiNode& node, DrawList2D& list) override;

  // The area drawn inside `rect` after preserveAspect.
  Rect DrawnRect(const Rect& rect) const;

 private:
  void DrawRadial(const Rect& area, const Rect& uv, const Color& c, const Texture* tex, DrawList2D& list) const;
  void DrawSliced(const Rect& area, Vec2 scale, const Color& c, DrawList2D& list) const;

  float fillAmount_ = 1.0f;
};

}  // namespace eng

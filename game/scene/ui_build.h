// Small helpers for laying out UI elements in the scene builders, in reference pixels of the
// 720 x 1280 canvas.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Tolvik::Level {

// A UI element at `anchor` of its parent (0..1 on each axis), its pivot at the same point.
inline eng::GameObject& UiElement(eng::Scene& scene, const std::string& name, eng::GameObject& parent, eng::Vec2 anchor,
                                  eng::Vec2 position, eng::Vec2 size) {
  eng::GameObject& object = scene.CreateObject(name, &parent.transform());
  object.AddComponent<eng::RectTransform>().Place(anchor, position, size);
  return object;
}

// A UI element filling its parent.
inline eng::GameObject& UiStretched(eng::Scene& scene, const std::string& name, eng::GameObject& parent, float inset = 0.0f) {
  eng::GameObject& object = scene.CreateObject(name, &parent.transform());
  object.AddComponent<eng::RectTransform>().Stretch(inset);
  return object;
}

inline eng::Image& UiImage(eng::GameObject& object, eng::Color color) {
  auto& image = object.AddComponent<eng::Image>();
  image.color = color;
  return image;
}

inline eng::Text& UiText(eng::GameObject& object, const std::string& text, float size, eng::Color color,
                         eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
  auto& label = object.AddComponent<eng::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = alignment;
  return label;
}

// The ink-and-paper palette of the game's screens.
namespace Palette {
inline constexpr eng::Color kInk{0.10f, 0.11f, 0.16f, 1.0f};
inline constexpr eng::Color kPaper{0.98f, 0.96f, 0.91f, 1.0f};
inline constexpr eng::Color kAccent{0.95f, 0.55f, 0.18f, 1.0f};
inline constexpr eng::Color kAccentDark{0.70f, 0.35f, 0.08f, 1.0f};
inline constexpr eng::Color kShade{0.05f, 0.06f, 0.10f, 0.72f};
inline constexpr eng::Color kPanel{0.16f, 0.18f, 0.26f, 0.92f};
inline constexpr eng::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
}  // namespace Palette

}  // namespace Tolvik::Level

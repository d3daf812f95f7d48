// Small helpers for laying out UI elements in the scene builders, in reference pixels of the
// 720 x 1280 canvas. The canvas expands to the screen's shape: the whole 720 x 1280 area is always
// on screen, a tall phone adds height and a tablet or landscape window adds width.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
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

// Top-anchored elements sit below this margin, clear of a phone's notch and status bar.
inline constexpr float kSafeTop = 56.0f;

// The area of a window below the top margin, filling the rest of it.
inline eng::GameObject& UiSafeArea(eng::Scene& scene, eng::GameObject& window) {
  eng::GameObject& object = scene.CreateObject("SafeArea", &window.transform());
  auto& rect = object.AddComponent<eng::RectTransform>();
  rect.Stretch();
  rect.sizeDelta.y = -kSafeTop;
  rect.anchoredPosition.y = -kSafeTop * 0.5f;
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

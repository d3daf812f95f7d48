// The contents of the draw-the-weapon window: the heading naming the weapon, the ink gauge, the
// clear and confirm buttons and the hint hand, wired to the window's CreateGunScreen.
#include "engine/render/camera.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/drawing/create_gun_screen.h"
#include "game/drawing/hint_bob.h"
#include "game/scene/drawing_art.h"
#include "game/scene/drawing_view.h"
#include "game/scene/scene_builders.h"
#include "game/scene/ui_build.h"

namespace Tolvik::Level {
namespace {

using namespace Palette;

constexpr eng::Color kConfirm{0.18f, 0.66f, 0.38f, 1.0f};
constexpr eng::Color kClear{0.86f, 0.34f, 0.28f, 1.0f};
constexpr eng::Color kGaugeBack{0.84f, 0.86f, 0.91f, 1.0f};
constexpr eng::Color kGaugeInk{0.11f, 0.14f, 0.33f, 1.0f};

// A flat button with an icon and a label; it greys out while it is not interactable.
eng::Button& IconButton(eng::Scene& scene, eng::GameObject& window, const char* name, float x, eng::Color color,
                        std::shared_ptr<eng::Sprite> icon, const char* text) {
  eng::GameObject& object = UiElement(scene, name, window, {0.5f, 0.0f}, {x, 370.0f}, {290.0f, 112.0f});
  eng::Image& face = UiImage(object, color);
  auto& button = object.AddComponent<eng::Button>();
  button.targetGraphic = face;
  button.disabledColor = eng::Color(0.55f, 0.55f, 0.58f, 0.6f);

  eng::Image& iconImage = UiImage(UiElement(scene, "Icon", object, {0.0f, 0.5f}, {30.0f, 0.0f}, {60.0f, 60.0f}),
                                  eng::Color::White());
  iconImage.sprite = std::move(icon);
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;
  UiText(UiElement(scene, "Label", object, {0.5f, 0.5f}, {34.0f, 0.0f}, {190.0f, 90.0f}), text, 48.0f, kPaper);
  return button;
}

}  // namespace

void BuildCreateGunWindow(eng::Scene& scene, SceneParts& parts, eng::GameObject& window) {
  eng::GameObject& top = UiSafeArea(scene, window);
  eng::Text& level =
      UiText(UiElement(scene, "LevelNumber", top, {0.5f, 1.0f}, {0.0f, -6.0f}, {320.0f, 44.0f}), "LEVEL 1", 30.0f, kAccentDark);
  level.outlineWidth = 3.0f;
  level.outlineColor = kPaper;
  eng::Text& title =
      UiText(UiElement(scene, "Heading", top, {0.5f, 1.0f}, {0.0f, -50.0f}, {700.0f, 90.0f}), "Draw", 46.0f, kInk);
  title.outlineWidth = 4.0f;
  title.outlineColor = kPaper;

  // The ink gauge: a drop, then a bar that empties as ink is spent.
  eng::GameObject& gauge = UiElement(scene, "InkGauge", top, {0.5f, 1.0f}, {30.0f, -159.0f}, {500.0f, 36.0f});
  UiImage(gauge, kGaugeBack);
  eng::GameObject& fill = UiStretched(scene, "Fill", gauge, 5.0f);
  UiImage(fill, kGaugeInk).raycastTarget = false;
  auto& slider = gauge.AddComponent<eng::Slider>();
  slider.SetFillRect(fill.GetComponent<eng::RectTransform>());
  eng::Image& drop = UiImage(UiElement(scene, "InkDrop", top, {0.5f, 1.0f}, {-255.0f, -156.0f}, {50.0f, 70.0f}),
                             eng::Color::White());
  drop.sprite = DrawingArt::InkDrop();
  drop.preserveAspect = true;

  eng::Button& clear = IconButton(scene, window, "ClearButton", -160.0f, kClear, DrawingArt::CrossIcon(), "CLEAR");
  eng::Button& confirm = IconButton(scene, window, "ConfirmButton", 160.0f, kConfirm, DrawingArt::TickIcon(), "DONE");
  // Just above the confirm button while it sleeps: how much more to draw before it wakes.
  eng::Text& toGo =
      UiText(UiElement(scene, "InkToGo", window, {0.5f, 0.0f}, {160.0f, 490.0f}, {290.0f, 36.0f}), "", 26.0f, kInk);
  toGo.outlineWidth = 3.0f;
  toGo.outlineColor = kPaper;

  // The hint hand taps the confirm button from above, its fingertip on the button.
  eng::GameObject& hint = UiElement(scene, "HandClick", window, {0.5f, 0.0f}, {215.0f, 400.0f}, {92.0f, 120.0f});
  hint.GetComponent<eng::RectTransform>()->pivot = {0.5f, 0.0f};
  eng::Image& hand = UiImage(hint, eng::Color::White());
  hand.sprite = DrawingArt::PointingHand(true);
  hand.preserveAspect = true;
  hand.raycastTarget = false;
  hint.AddComponent<HintBob>().direction = {0.0f, -1.0f};
  hint.SetActive(false);

  // The paper and the pattern hang in front of the camera (BuildDrawing).
  eng::Transform& view = parts.camera->transform();
  eng::GameObject& paper = view.Find(DrawingView::kPaper)->gameObject();
  eng::GameObject& pattern = view.Find(DrawingView::kPattern)->gameObject();

  auto& screen = window.AddComponent<CreateGunScreen>();
  CreateGunScreen::Parts screenParts;
  screenParts.createGunButton = &confirm;
  screenParts.clearPictureButton = &clear;
  screenParts.textNameGunDraw = &title;
  screenParts.patternWeapon = &pattern;
  screenParts.spriteMaskPatternWeapon = pattern.GetComponent<eng::SpriteMask>();
  screenParts.patternPicture = pattern.GetComponent<eng::SpriteRenderer>();
  screenParts.BackGround = &paper;
  screenParts.sliderInk = &slider;
  screenParts.handClick = &hint;
  screenParts.textLevel = &level;
  screenParts.textInkToGo = &toGo;
  screen.Configure(screenParts);
  confirm.onClick.Add(screen, &CreateGunScreen::CreateGun);
  clear.onClick.Add(screen, &CreateGunScreen::ClearPicture);
}

}  // namespace Tolvik::Level

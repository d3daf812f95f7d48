// The drawing phase's part of the scene: the ink drawing component and its stroke template, the
// weapon pattern pictures, the paper and pattern in front of the drawing camera, the tutorial hand
// and the contents of the draw-the-weapon window.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/drawing/create_gun_screen.h"
#include "game/drawing/hint_bob.h"
#include "game/drawing/learn.h"
#include "game/drawing/line.h"
#include "game/drawing/line_creator.h"
#include "game/drawing/outline_picture.h"
#include "game/drawing/polygon_outline.h"
#include "game/level/level_manager.h"
#include "game/scene/drawing_art.h"
#include "game/scene/game_assets.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {
namespace {

// Where the drawing sits in front of the drawing camera (local to the camera): the strokes lie at
// world z = 2, the camera at z = 0; the pattern just behind them and the paper behind that.
constexpr eng::Vec3 kPatternPlace{0.0f, 0.2f, 2.5f};
constexpr eng::Vec3 kPaperPlace{0.0f, 0.0f, 3.0f};
constexpr eng::Vec3 kTutorialPlace{kPatternPlace.x, kPatternPlace.y, 1.5f};

const eng::Color kInk = eng::Color::FromRGBA8(28, 36, 84);
const eng::Color kHeading = eng::Color::FromRGBA8(34, 40, 64);
const eng::Color kConfirm = eng::Color::FromRGBA8(46, 172, 98);
const eng::Color kClear = eng::Color::FromRGBA8(226, 92, 76);
const eng::Color kGaugeBack = eng::Color::FromRGBA8(214, 220, 232);

std::shared_ptr<eng::Sprite> PatternSprite(const std::vector<eng::Vec2>& outline) {
  OutlinePicture pic = DrawOutlinePicture(outline);
  return eng::Sprite::FromPixels(pic.width, pic.height, std::move(pic.rgba), pic.pixelsPerUnit, pic.pivot);
}

eng::Template StrokeTemplate(float width) {
  return eng::Template("Stroke", [width](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& stroke = scene.CreateObject("Stroke");
    auto& renderer = stroke.AddComponent<eng::LineRenderer>();
    renderer.useWorldSpace = true;
    renderer.SetWidth(width);
    renderer.startColor = renderer.endColor = kInk;
    renderer.numCornerVertices = 6;
    renderer.numCapVertices = 6;
    renderer.alignment = eng::LineAlignment::TransformZ;
    renderer.sortingOrder = 10;
    auto& line = stroke.AddComponent<Line>();
    line.LineToRender = renderer;
    line.Width = width;
    return stroke;
  });
}

eng::RectTransform& Rect(eng::GameObject& object, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
  auto& rect = object.AddComponent<eng::RectTransform>();
  rect.Place(anchor, position, size);
  return rect;
}

eng::Text& Label(eng::Scene& scene, eng::Transform& parent, const char* name, const std::string& text, float size,
                 eng::Color color) {
  eng::GameObject& object = scene.CreateObject(name, &parent);
  object.AddComponent<eng::RectTransform>().Stretch();
  auto& label = object.AddComponent<eng::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  return label;
}

// A rounded-looking flat button with an icon and a label; its colour dims when it is disabled.
eng::Button& IconButton(eng::Scene& scene, eng::Transform& parent, const char* name, eng::Vec2 anchor,
                        eng::Vec2 position, eng::Color color, std::shared_ptr<eng::Sprite> icon, const char* text) {
  eng::GameObject& object = scene.CreateObject(name, &parent);
  Rect(object, anchor, position, {280.0f, 124.0f});
  auto& back = object.AddComponent<eng::Image>();
  back.color = color;
  auto& button = object.AddComponent<eng::Button>();
  button.targetGraphic = back;
  button.disabledColor = eng::Color(0.62f, 0.62f, 0.62f, 0.55f);

  eng::GameObject& iconObject = scene.CreateObject("Icon", &object.transform());
  Rect(iconObject, {0.0f, 0.5f}, {62.0f, 0.0f}, {64.0f, 64.0f});
  auto& iconImage = iconObject.AddComponent<eng::Image>();
  iconImage.sprite = std::move(icon);
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;

  eng::GameObject& labelObject = scene.CreateObject("Label", &object.transform());
  Rect(labelObject, {0.5f, 0.5f}, {36.0f, 0.0f}, {180.0f, 100.0f});
  auto& label = labelObject.AddComponent<eng::Text>();
  label.text = text;
  label.fontSize = 46.0f;
  label.color = eng::Color::White();
  return button;
}

}  // namespace

void BuildDrawing(eng::Scene& scene, const Content& content, SceneParts& parts) {
  for (const auto& [name, pattern] : content.patterns) parts.assets->AddSprite(name, PatternSprite(pattern.outline));

  auto& lines = scene.CreateObject("LineCreator").AddComponent<LineCreator>();
  lines.linePrefab = StrokeTemplate(content.scene.lineWidth);
  lines.WasteInk = content.scene.WasteInk;
  parts.lineCreator = lines;

  // The drawing view: paper and the pattern, hanging in front of the drawing camera.
  eng::Transform& view = parts.camera->transform();
  eng::GameObject& paper = scene.CreateObject("DrawingPaper", &view);
  paper.transform().SetLocalPosition(kPaperPlace);
  auto& paperRenderer = paper.AddComponent<eng::SpriteRenderer>();
  paperRenderer.sprite = DrawingArt::GraphPaper(16.0f, 16.0f);
  paperRenderer.sortingOrder = -10;
  paper.SetActive(false);

  eng::GameObject& pattern = scene.CreateObject("PatternWeapon", &view);
  pattern.transform().SetLocalPosition(kPatternPlace);
  pattern.AddComponent<eng::SpriteMask>();
  auto& patternRenderer = pattern.AddComponent<eng::SpriteRenderer>();
  patternRenderer.maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  patternRenderer.sortingOrder = -5;
  pattern.SetActive(false);

  // The tutorial traces the outline of the first level's pattern in the pattern's own frame.
  eng::GameObject& tutorial = scene.CreateObject("Learn", &view);
  tutorial.transform().SetLocalPosition(kTutorialPlace);
  auto& outline = tutorial.AddComponent<PolygonOutline>();
  if (!content.settingsLevel.levelDatas.empty()) {
    const auto found = content.patterns.find(content.settingsLevel.levelDatas.front().PatternImgWithWeapon.name);
    if (found != content.patterns.end()) outline.points = found->second.outline;
  }
  eng::GameObject& hand = scene.CreateObject("Hand", &tutorial.transform());
  auto& handRenderer = hand.AddComponent<eng::SpriteRenderer>();
  handRenderer.sprite = DrawingArt::PointingHand();
  handRenderer.sortingOrder = 20;
  auto& learn = tutorial.AddComponent<Learn>();
  learn.Configure(hand, outline);
  tutorial.SetActive(false);
  parts.levelManager->learn = learn;
  parts.learn = learn;
}

void BuildCreateGunWindow(eng::Scene& scene, SceneParts& parts, eng::GameObject& window) {
  eng::Transform& root = window.transform();

  eng::GameObject& heading = scene.CreateObject("Heading", &root);
  Rect(heading, {0.5f, 1.0f}, {0.0f, -150.0f}, {640.0f, 110.0f});
  eng::Text& title = Label(scene, heading.transform(), "Title", "Draw", 76.0f, kHeading);
  title.outlineWidth = 3.0f;
  title.outlineColor = eng::Color::White();

  // The ink gauge: a drop, then a bar that empties as ink is spent.
  eng::GameObject& gauge = scene.CreateObject("InkGauge", &root);
  Rect(gauge, {0.5f, 1.0f}, {24.0f, -250.0f}, {520.0f, 38.0f});
  auto& gaugeBack = gauge.AddComponent<eng::Image>();
  gaugeBack.color = kGaugeBack;
  gaugeBack.raycastTarget = false;
  eng::GameObject& fill = scene.CreateObject("Fill", &gauge.transform());
  auto& fillRect = fill.AddComponent<eng::RectTransform>();
  fillRect.Stretch(5.0f);
  auto& fillImage = fill.AddComponent<eng::Image>();
  fillImage.color = kInk;
  fillImage.raycastTarget = false;
  auto& slider = gauge.AddComponent<eng::Slider>();
  slider.SetFillRect(&fillRect);
  eng::GameObject& drop = scene.CreateObject("InkDrop", &root);
  Rect(drop, {0.5f, 1.0f}, {-266.0f, -250.0f}, {52.0f, 72.0f});
  auto& dropImage = drop.AddComponent<eng::Image>();
  dropImage.sprite = DrawingArt::InkDrop();
  dropImage.preserveAspect = true;
  dropImage.raycastTarget = false;

  eng::Button& clear = IconButton(scene, root, "ClearButton", {0.5f, 0.0f}, {-170.0f, 150.0f}, kClear,
                                  DrawingArt::CrossIcon(), "CLEAR");
  eng::Button& confirm = IconButton(scene, root, "ConfirmButton", {0.5f, 0.0f}, {170.0f, 150.0f}, kConfirm,
                                    DrawingArt::TickIcon(), "DONE");

  // The hint hand taps the confirm button from below.
  eng::GameObject& hint = scene.CreateObject("HandClick", &root);
  Rect(hint, {0.5f, 0.0f}, {230.0f, 20.0f}, {96.0f, 124.0f}).pivot = {0.3f, 1.0f};
  auto& hintImage = hint.AddComponent<eng::Image>();
  hintImage.sprite = DrawingArt::PointingHand();
  hintImage.preserveAspect = true;
  hintImage.raycastTarget = false;
  auto& bob = hint.AddComponent<HintBob>();
  bob.direction = {-0.3f, 1.0f};
  hint.SetActive(false);

  // The paper and the pattern hang in front of the camera (BuildDrawing).
  eng::Transform& view = parts.camera->transform();
  eng::GameObject& paper = view.Find("DrawingPaper")->gameObject();
  eng::GameObject& pattern = view.Find("PatternWeapon")->gameObject();

  auto& screen = window.AddComponent<CreateGunScreen>();
  CreateGunScreen::Parts screenParts;
  screenParts.createGunButton = &confirm;
  screenParts.clearPictureButton = &clear;
  screenParts.textNameGunDraw = &title;
  screenParts.patternWeapon = &pattern;
  screenParts.patternPicture = pattern.GetComponent<eng::SpriteRenderer>();
  screenParts.spriteMaskPatternWeapon = pattern.GetComponent<eng::SpriteMask>();
  screenParts.BackGround = &paper;
  screenParts.sliderInk = &slider;
  screenParts.handClick = &hint;
  screen.Configure(screenParts);
  confirm.onClick.Add(screen, &CreateGunScreen::CreateGun);
  clear.onClick.Add(screen, &CreateGunScreen::ClearPicture);
}

}  // namespace Tolvik::Level

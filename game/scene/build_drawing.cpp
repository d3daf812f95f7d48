// The drawing phase's part of the scene: the ink drawing component and its stroke template, the
// weapon pattern pictures, the paper and pattern in front of the drawing camera and the tutorial.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/drawing/learn.h"
#include "game/drawing/line.h"
#include "game/drawing/line_creator.h"
#include "game/drawing/line_creator_disable_after_start.h"
#include "game/drawing/outline_picture.h"
#include "game/drawing/polygon_outline.h"
#include "game/level/level_manager.h"
#include "game/scene/drawing_art.h"
#include "game/scene/drawing_view.h"
#include "game/scene/game_assets.h"
#include "game/scene/scene_builders.h"

namespace Tolvik::Level {
namespace {

const eng::Color kInk = eng::Color::FromRGBA8(28, 36, 84);
const eng::Color kSecondInk = eng::Color::FromRGBA8(196, 52, 44);

// Only the pixel buffer is moved out of the picture; the size, scale and pivot are plain reads
// from the same object, so pic must not be used after this call.
std::shared_ptr<eng::Sprite> PatternSprite(const std::vector<eng::Vec2>& outline) {
  OutlinePicture pic = DrawOutlinePicture(outline);
  return eng::Sprite::FromPixels(pic.width, pic.height, std::move(pic.rgba), pic.pixelsPerUnit, pic.pivot);
}

// The lambda runs when a stroke is made, long after this function has returned, so it captures
// width and ink by value. A reference to either would dangle.
eng::Template StrokeTemplate(float width, eng::Color ink = kInk) {
  return eng::Template("Stroke", [width, ink](eng::Scene& scene) -> eng::GameObject& {
    eng::GameObject& stroke = scene.CreateObject("Stroke");
    auto& renderer = stroke.AddComponent<eng::LineRenderer>();
    renderer.useWorldSpace = true;
    renderer.SetWidth(width);
    renderer.startColor = renderer.endColor = ink;
    renderer.numCornerVertices = 6;
    renderer.numCapVertices = 6;
    renderer.alignment = eng::LineAlignment::TransformZ;
    renderer.sortingOrder = DrawingView::kInkOrder;
    auto& line = stroke.AddComponent<Line>();
    line.LineToRender = renderer;
    // The same width goes to the renderer and to Line, so what is drawn and what Line works with
    // agree. Change them together.
    line.Width = width;
    return stroke;
  });
}

}  // namespace

// Needs parts.assets, parts.camera and parts.levelManager to be filled already. It must itself run
// before BuildCreateGunWindow, which finds the paper and the pattern under the camera by name and
// uses them at once.
void BuildDrawing(eng::Scene& scene, const Content& content, const SceneOptions& options, SceneParts& parts) {
  for (const auto& [name, pattern] : content.patterns) parts.assets->AddSprite(name, PatternSprite(pattern.outline));

  auto& lines = scene.CreateObject("LineCreator").AddComponent<LineCreator>();
  lines.linePrefab = StrokeTemplate(content.scene.lineWidth);
  lines.WasteInk = content.scene.WasteInk;
  parts.lineCreator = lines;
  // Free drawing adds a second creator beside the normal one. Its first stroke template is the one
  // already given to LineCreator; its second has the same width in the other ink.
  if (options.freeDrawing) {
    auto& free = scene.CreateObject("FreeDrawing").AddComponent<LineCreatorDisableAfterStart>();
    free.linePrefab = lines.linePrefab;
    free.linePrefab2 = StrokeTemplate(content.scene.lineWidth, kSecondInk);
  }

  // Paper and pattern hang in front of the drawing camera, shown only while drawing.
  eng::Transform& view = parts.camera->transform();
  // The name is a lookup key: BuildCreateGunWindow searches the camera's children for this same
  // constant, and for kPattern below.
  eng::GameObject& paper = scene.CreateObject(DrawingView::kPaper, &view);
  paper.transform().SetLocalPosition(DrawingView::kPaperPlace);
  auto& paperRenderer = paper.AddComponent<eng::SpriteRenderer>();
  paperRenderer.sprite = DrawingArt::GraphPaper(32.0f, 16.0f);  // wide enough for a landscape window
  paperRenderer.sortingOrder = DrawingView::kPaperOrder;
  paper.SetActive(false);

  eng::GameObject& pattern = scene.CreateObject(DrawingView::kPattern, &view);
  pattern.transform().SetLocalPosition(DrawingView::kPatternPlace);
  // The mask and the renderer sit on one object because CreateGunScreen is handed both from it.
  // Neither gets a sprite here.
  pattern.AddComponent<eng::SpriteMask>();
  auto& patternRenderer = pattern.AddComponent<eng::SpriteRenderer>();
  patternRenderer.maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
  patternRenderer.sortingOrder = DrawingView::kPatternOrder;
  pattern.SetActive(false);

  // The tutorial traces the first level's pattern in the pattern's own frame, in front of the ink.
  eng::GameObject& tutorial = scene.CreateObject("Learn", &view);
  tutorial.transform().SetLocalPosition(DrawingView::kTutorialPlace);
  auto& outline = tutorial.AddComponent<PolygonOutline>();
  // front() on an empty list is undefined, hence the check. A level list without entries, or a
  // first level whose pattern name is not in the content, leaves the outline without points from
  // here.
  if (!content.settingsLevel.levelDatas.empty()) {
    const auto found = content.patterns.find(content.settingsLevel.levelDatas.front().PatternImgWithWeapon.name);
    if (found != content.patterns.end()) outline.points = found->second.outline;
  }
  // The hand is a child of the tutorial, so its local position is in the same frame as the outline
  // it follows.
  eng::GameObject& hand = scene.CreateObject("Hand", &tutorial.transform());
  hand.transform().SetLocalScale(eng::Vec3(0.6f));
  auto& handRenderer = hand.AddComponent<eng::SpriteRenderer>();
  handRenderer.sprite = DrawingArt::PointingHand();
  handRenderer.sortingOrder = DrawingView::kHandOrder;
  auto& learn = tutorial.AddComponent<Learn>();
  // Learn is given the hand and the outline only once both are built and the points are set.
  learn.Configure(hand, outline);
  tutorial.SetActive(false);
  parts.levelManager->learn = learn;
  parts.learn = learn;
}

}  // namespace Tolvik::Level

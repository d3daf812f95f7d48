/*
 * Draws test strokes with two mouse buttons, each with its own prefab. Both share activeLine, so a
 * press of either button replaces the current stroke and a release of either ends it.
 */
#include "game/drawing/line_creator_disable_after_start.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "game/drawing/line.h"

void LineCreatorDisableAfterStart::Update() {
  if (!DrawEnabled) return;
  using eng::Input;

  if (Input::GetMouseButtonDown(0)) Begin(linePrefab);
  if (Input::GetMouseButtonUp(0)) activeLine.Reset();
  OfferPointer();

  if (Input::GetMouseButtonDown(1)) Begin(linePrefab2);
  if (Input::GetMouseButtonUp(1)) activeLine.Reset();
  // This second offer in a frame adds no duplicate point, because Line skips positions too close
  // to its last one.
  OfferPointer();

  if (Input::GetKeyDown(eng::KeyCode::Space)) DrawEnabled = false;
}

void LineCreatorDisableAfterStart::Begin(const eng::Template& prefab) {
  activeLine = scene().Instantiate(prefab).GetComponent<Line>();
}

void LineCreatorDisableAfterStart::OfferPointer() {
  if (!activeLine) return;
  const eng::Vec3 world = eng::Camera::main()->ScreenToWorldPoint(eng::Vec3(eng::Input::mousePosition(), 0.0f));
  activeLine->UpdateLine(eng::Vec2(world));
}

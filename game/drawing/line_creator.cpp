#include "game/drawing/line_creator.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/drawing/line.h"

void LineCreator::Awake() { isDraw_ = true; }

void LineCreator::Update() {
  if (!isDraw_ || !(CointInk > 0.0f)) return;

  // A press that began on a button or slider belongs to the UI: it never draws.
  if (eng::Input::GetMouseButtonDown(0) && !eng::Input::PointerClaimed()) {
    eng::GameObject& stroke = scene().Instantiate(linePrefab);
    stroke.transform().SetParent(&BattleManager::instance->parentGun->transform(), true);
    activeLine = stroke.GetComponent<Line>();
  }
  if (eng::Input::GetMouseButtonUp(0)) activeLine.Reset();

  if (!activeLine) return;
  const eng::Vec2 screen = eng::Input::mousePosition();
  const eng::Vec3 world = eng::Camera::main()->ScreenToWorldPoint(eng::Vec3(screen, 0.0f));
  activeLine->UpdateLine(eng::Vec2(world));
  CointInk -= WasteInk * eng::Time::deltaTime;
  OnWasteEvent.Invoke(*this);
}

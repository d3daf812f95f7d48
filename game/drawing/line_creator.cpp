#include "game/drawing/line_creator.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/drawing/line.h"
#include "game/state/game_sounds.h"
#include "game/ui/pause_window.h"
#include "game/ui/ui_manager.h"

void LineCreator::Awake() { isDraw_ = true; }

// Update no longer runs on a disabled component, so the loop has to be stopped here.
void LineCreator::OnDisable() { StopScratch(); }

void LineCreator::StopScratch() {
  eng::Audio::StopLoop(scratch_);
  scratch_ = 0;
}

void LineCreator::Update() {
  if (!isDraw_ || !(CointInk > 0.0f)) {
    StopScratch();
    return;
  }
  // A stroke under way when the game pauses, or a window comes over the paper, ends there and
  // stays; nothing is drawn under a window.
  const auto* screens = Tolvik::UI::UIManager::instance.Get();
  if (Tolvik::UI::PauseWindow::IsPaused || (screens && screens->CoversDrawing())) {
    StopScratch();
    activeLine.Reset();
    return;
  }

  // A press that began on a button or any other part of the interface belongs to it: it never draws.
  if (eng::Input::GetMouseButtonDown(0) && !eng::Input::PointerClaimed()) {
    eng::GameObject& stroke = scene().Instantiate(linePrefab);
    stroke.transform().SetParent(&BattleManager::instance->parentGun->transform(), true);
    activeLine = stroke.GetComponent<Line>();
    if (scratch_ == 0) scratch_ = eng::Audio::StartLoop(Tolvik::Utils::GameSounds::sounds.inkScratch.id, 0.6f);
  }
  if (eng::Input::GetMouseButtonUp(0)) activeLine.Reset();

  if (!activeLine) {
    StopScratch();
    return;
  }
  const eng::Vec2 screen = eng::Input::mousePosition();
  const eng::Vec3 world = eng::Camera::main()->ScreenToWorldPoint(eng::Vec3(screen, 0.0f));
  activeLine->UpdateLine(eng::Vec2(world));
  CointInk -= WasteInk * eng::Time::deltaTime;
  if (!(CointInk > 0.0f)) {
    StopScratch();
    Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.inkEmpty);
  }
  OnWasteEvent.Invoke(*this);
}

#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

#include "app/sight_line.h"
#include "engine/control/pitch_yaw_control.h"
#include "engine/control/pitch_yaw_touch_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/battle/air_raid.h"
#include "game/battle/battle_manager.h"
#include "game/battle/ragdoll_controller.h"
#include "game/battle/titan_controller.h"
#include "game/battle/weapon.h"
#include "game/drawing/create_gun_screen.h"
#include "game/drawing/line_creator.h"
#include "game/level/level_manager.h"
#include "game/scene/drawing_view.h"
#include "game/ui/canvas_group_window.h"
#include "game/ui/lose_screen.h"
#include "game/ui/ui_manager.h"
#include "game/ui/win_screen.h"

namespace app {

using eng::Input;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kTapGap = 0.1f;     // seconds between two taps, like a quick finger
constexpr float kRaidWait = 2.0f;   // seconds after an air-strike tap before the button is tried again
constexpr float kSearchWait = 0.08f;  // seconds between two searches for a visible part of a titan
constexpr size_t kPiecesLookedAt = 16;  // pieces of a loose titan tried when its middle is gone

// A titan this close to the muzzle, across the ground, is at the gun: it cannot be aimed at.
constexpr float kTooClose = 3.0f;

// Share of the drawing time the ink allows that a trace aims to take: past the fifth of the ink
// that wakes the confirm button, with room to spare.
constexpr float kInkShare = 0.6f;

float Elevation(const Vec3& d) { return glm::degrees(std::atan2(d.y, glm::length(Vec2(d.x, d.z)))); }
float Heading(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float WrapDegrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

// Where to look for a part of the body that can still be seen: sideways offsets in units and
// heights as fractions of the titan's height, both measured from the wanted aim point and sorted
// nearest first (a height unit weighs like 4 units sideways).
const std::vector<Vec2>& SightOffsets() {
  static const std::vector<Vec2> offsets = [] {
    std::vector<Vec2> out;
    for (int x = -3; x <= 3; ++x)
      for (int y = -6; y <= 3; ++y) out.emplace_back(0.4f * static_cast<float>(x), 0.1f * static_cast<float>(y));
    auto weight = [](const Vec2& o) { return glm::length(Vec2(o.x, o.y * 4.0f)); };
    std::stable_sort(out.begin(), out.end(), [&](const Vec2& a, const Vec2& b) { return weight(a) < weight(b); });
    return out;
  }();
  return offsets;
}

}  // namespace

AutoPlayer::Skill AutoPlayer::For(AutoplaySkill skill) {
  if (skill == AutoplaySkill::Casual)
    return {.reaction = 0.25f, .aimOffPixels = 5.0f, .moveEvery = 1.0f / 15.0f, .traceSpeed = 0.9f, .tapHold = 0.18f};
  return {.reaction = 0.0f, .aimOffPixels = 0.0f, .moveEvery = 0.0f, .traceSpeed = 2.0f, .tapHold = 0.12f};
}

AutoPlayer::AutoPlayer(const Tolvik::Level::SceneParts& parts, const Tolvik::Level::Content& content, bool toLose,
                       AutoplaySkill skill)
    : parts_(parts), content_(content), toLose_(toLose), skill_(For(skill)) {}

Vec2 AutoPlayer::ToScreen(const Vec3& world) const {
  if (!parts_.camera) return Vec2(0.0f);
  const Vec3 s = parts_.camera->WorldToScreenPoint(world);
  return Vec2(s.x, s.y);
}

bool AutoPlayer::Press(const Vec2& at) {
  if (holding_) return false;
  finger_ = at;
  Input::QueuePointerDown(0, finger_);
  holding_ = true;
  return true;
}

void AutoPlayer::MoveTo(const Vec2& at) {
  finger_ = at;
  Input::QueuePointerMove(finger_);
}

void AutoPlayer::Release() {
  if (holding_) Input::QueuePointerUp(0, finger_);
  holding_ = false;
}

// A tap on a button that can be pressed and has finished growing in: the finger goes down on the
// middle of its rectangle on screen and comes up a moment later.
bool AutoPlayer::TapWhenReady(eng::Button* button) {
  if (!button || !button->IsInteractable() || button->transform().lossyScale().x < 0.95f) return false;
  auto* rect = button->GetComponent<eng::RectTransform>();
  if (!rect) return false;
  Release();
  Press(rect->ScreenCenter());
  tapLeft_ = skill_.tapHold;
  return true;
}

// The pattern as the drawing camera shows it: its outline, in the picture's own frame, through the
// picture's place on screen. The trace runs once round it at a finger's pace, or slower when the
// ink allows, so it fills well past the fifth of the ink that wakes the confirm button.
bool AutoPlayer::StartTracing() {
  route_.clear();
  along_ = 0.0f;
  routeLength_ = 0.0f;
  auto* manager = parts_.levelManager.Get();
  auto* lines = parts_.lineCreator.Get();
  if (!manager || !lines || !parts_.camera || manager->levelIndex < 0) return false;
  if (!pattern_) {
    eng::Transform* found = parts_.camera->transform().Find(Tolvik::Level::DrawingView::kPattern);
    if (found) pattern_ = &found->gameObject();
  }
  if (!pattern_ || !pattern_->activeInHierarchy()) return false;
  const auto& levels = content_.settingsLevel.levelDatas;
  if (static_cast<size_t>(manager->levelIndex) >= levels.size()) return false;
  const auto pattern = content_.patterns.find(levels[static_cast<size_t>(manager->levelIndex)].PatternImgWithWeapon.name);
  if (pattern == content_.patterns.end() || pattern->second.outline.size() < 2) return false;

  const eng::Transform& shown = pattern_->transform();
  for (const Vec2& p : pattern->second.outline) route_.push_back(ToScreen(shown.TransformPoint(Vec3(p, 0.0f))));
  if (toLose_) route_.resize(1);  // one dot held still: it pays for the time but leaves nothing that shoots
  route_.push_back(route_.front());
  for (size_t i = 1; i < route_.size(); ++i) routeLength_ += glm::length(route_[i] - route_[i - 1]);

  const float inkSeconds = lines->WasteInk > 0.0f ? lines->CointInk / lines->WasteInk : 5.0f;
  const float fastest = skill_.traceSpeed * static_cast<float>(eng::Screen::height);
  traceSpeed_ = std::min(fastest, routeLength_ / std::max(inkSeconds * kInkShare, 0.1f));
  if (toLose_) {
    routeLength_ = 1.0f;
    traceSpeed_ = 1.0f / std::max(inkSeconds * kInkShare, 0.1f);
  }
  return true;
}

void AutoPlayer::Trace(float dt) {
  auto* lines = parts_.lineCreator.Get();
  if (along_ >= routeLength_ || !lines || !(lines->CointInk > 0.0f)) {
    Release();
    mode_ = Mode::Confirming;
    return;
  }
  // The point `along_` pixels round the outline.
  float left = along_;
  Vec2 at = route_.back();
  for (size_t i = 1; i < route_.size(); ++i) {
    const float len = glm::length(route_[i] - route_[i - 1]);
    if (left <= len) {
      at = route_[i - 1] + (route_[i] - route_[i - 1]) * (len > 0.0f ? left / len : 0.0f);
      break;
    }
    left -= len;
  }
  if (!Press(at)) MoveTo(at);
  along_ += traceSpeed_ * dt;
}

void AutoPlayer::Aim(float dt) {
  BattleManager* battle = BattleManager::instance.Get();
  Weapon* gun = battle ? battle->weapon.Get() : nullptr;
  eng::PitchYawControl* control = nullptr;
  if (battle && battle->aimControl)
    control = battle->aimControl->control ? battle->aimControl->control.Get()
                                          : battle->aimControl->GetComponent<eng::PitchYawControl>();
  if (!gun || !gun->muzzle || !gun->MuzzlePicture || !control || !parts_.camera) return;
  const Vec3 from = gun->muzzle->transform().position();

  // The nearest titan that is still in front: one already standing at the gun cannot be aimed at.
  const TitanController* nearest = nullptr;
  float best = 1e30f;
  for (const auto& ref : battle->titanControllers) {
    const TitanController* t = ref.Get();
    if (!t || t->Health <= 0.0f) continue;
    const Vec3 offset = t->transform().position() - from;
    const float d = glm::length(offset);
    if (glm::length(Vec2(offset.x, offset.z)) > kTooClose && d < best) {
      best = d;
      nearest = t;
    }
  }
  // A new titan takes a moment to notice, and a casual aim settles a little off it.
  if (nearest ? lookingAt_.Get() != nearest : lookingAtOne_) {
    lookingAt_ = nearest;
    lookingAtOne_ = nearest != nullptr;
    reactLeft_ = skill_.reaction;
    std::uniform_real_distribution<float> off(-skill_.aimOffPixels, skill_.aimOffPixels);
    aimOff_ = Vec2(off(random_), off(random_));
  }
  reactLeft_ -= dt;
  moveWait_ -= dt;
  if (reactLeft_ > 0.0f || moveWait_ > 0.0f) return;
  moveWait_ = skill_.moveEvery;

  // The turn still wanted, in screen pixels of the view: from the crosshair to the aim point.
  const float h = static_cast<float>(eng::Screen::height);
  const Vec2 crosshair = ToScreen(gun->MuzzlePicture->transform().position());
  Vec2 error(0.0f);
  if (nearest) {
    // Aim at the chest: a little over half way from the feet to the health bar over the head.
    const Vec3 feet = nearest->transform().position();
    const Vec3 top = nearest->healthSlider ? nearest->healthSlider->transform().position() : feet + Vec3(0.0f, 4.0f, 0.0f);
    Vec3 target = glm::mix(feet, top, 0.55f);
    bool inRange = true;
    // Grenades arc under gravity: aim above the chest by the drop over the flight. While that
    // would be over the head the grenade cannot reach the titan yet: aiming there holds fire.
    if (gun->typeWeapon == TypeWeapon::GrenadeLauncher && gun->Power > 0.0f) {
      const float flight = glm::length(target - from) / gun->Power;
      target.y += 0.5f * 9.81f * flight * flight;
      inRange = target.y < top.y - 0.12f * (top.y - feet.y);
    }
    if (inRange) target = InSight(*nearest, from, target, top.y - feet.y);
    // Behind the camera a point has no place on screen: turn towards it by its bearing instead.
    const Vec3 seen = parts_.camera->WorldToScreenPoint(target);
    if (seen.z > 0.0f) {
      error = Vec2(seen) + aimOff_ - crosshair;
    } else {
      const Vec3 aim = gun->MuzzlePicture->transform().forward();
      error = Vec2(WrapDegrees(Heading(target - from) - Heading(aim)), Elevation(target - from) - Elevation(aim)) * h /
              parts_.camera->fieldOfView;
    }
  } else {
    // Nobody to aim at: the aim comes back to the middle of the view, where the next ones come
    // from and where one standing at the gun is met.
    if (glm::length(Vec2(control->Pitch, control->Yaw)) < 1.0f) {
      Release();
      return;
    }
    error = Vec2(-control->Yaw, control->Pitch) * h / parts_.camera->fieldOfView;
  }
  // View pixels to finger pixels: the view shows about h / fov pixels a degree near its middle, a
  // drag of h pixels turns by the control's sensitivity.
  const float viewPerDegree = 0.5f * h / std::tan(glm::radians(parts_.camera->fieldOfView * 0.5f)) * glm::radians(1.0f);
  Vec2 drag(error.x / viewPerDegree / control->yawSensitivity * h, error.y / viewPerDegree / control->pitchSensitivity * h);
  drag *= 0.6f;  // ease in rather than overshoot
  const float maxStep = h * 3.0f * std::max(dt, skill_.moveEvery);  // a finger moves 3 screens a second at most
  if (glm::length(drag) > maxStep) drag = glm::normalize(drag) * maxStep;

  if (Press(Vec2(eng::Screen::width * 0.5f, eng::Screen::height * 0.45f))) return;
  const Vec2 next = finger_ + drag;
  // A finger at the edge of the screen lifts and comes back to the middle.
  if (next.x < 10.0f || next.y < 10.0f || next.x > eng::Screen::width - 10.0f || next.y > eng::Screen::height - 10.0f) {
    Release();
    return;
  }
  MoveTo(next);
}

// The gun fires only while its line of sight meets a titan, and shots knock holes in titans built of
// loose pieces: like a player looking at the screen, move the aim to the nearest part of the body
// that can still be seen from the muzzle. The part found last is tried first; a full search runs
// at most every few frames.
Vec3 AutoPlayer::InSight(const TitanController& titan, const Vec3& from, const Vec3& wanted, float height) {
  const Vec3 ahead = wanted - from;
  const Vec3 side = glm::normalize(glm::cross(eng::kUp, ahead));
  const float feet = titan.transform().position().y;
  const float reach = glm::length(ahead) + height;  // nothing past the titan matters
  auto seesTitan = [&](const Vec3& point) { return point.y > feet && FirstStopIsTitan(titan, from, point, reach); };
  auto at = [&](const Vec2& offset) { return wanted + side * offset.x + eng::kUp * (offset.y * height); };
  // The aim eases in over several frames: every other frame is often enough to look again.
  if (++sightFrame_ % 2 == 0 || seesTitan(at(sightOffset_))) return at(sightOffset_);
  if (searchWait_ > 0.0f) {
    searchWait_ -= eng::Time::deltaTime;
    return at(sightOffset_);
  }
  for (const Vec2& offset : SightOffsets())
    if (seesTitan(at(offset))) {
      sightOffset_ = offset;
      return at(offset);
    }
  // A titan of loose pieces may have little left where its body was: look at a few of the pieces
  // still on it.
  if (titan.ragdollController && titan.ragdollController->typeBodyCharacter == TypeBodyCharacter::LooseCharacter) {
    const std::vector<eng::Collider*> parts = titan.GetComponentsInChildren<eng::Collider>();
    const size_t stride = std::max<size_t>(1, parts.size() / kPiecesLookedAt);
    for (size_t i = 0; i < parts.size(); i += stride) {
      const Vec3 point = parts[i]->transform().position();
      if (parts[i]->isTrigger() || !seesTitan(point)) continue;
      sightOffset_ = Vec2(glm::dot(point - wanted, side), (point.y - wanted.y) / std::max(height, 0.1f));
      return point;
    }
  }
  sightOffset_ = Vec2(0.0f);
  searchWait_ = kSearchWait;
  return wanted;
}

void AutoPlayer::LookAway() {
  // One long drag up and to the side turns the aim to the empty sky beside the battle.
  if (Press(Vec2(eng::Screen::width * 0.2f, eng::Screen::height * 0.2f))) return;
  const Vec2 end(eng::Screen::width * 0.95f, eng::Screen::height * 0.95f);
  MoveTo(finger_ + glm::clamp(end - finger_, Vec2(0.0f), Vec2(eng::Screen::height * 3.0f * eng::Time::deltaTime)));
}

void AutoPlayer::Step() {
  const float dt = eng::Time::deltaTime;
  if (tapLeft_ > 0.0f) {
    tapLeft_ -= dt;
    if (tapLeft_ <= 0.0f) {
      Release();
      waitLeft_ = kTapGap;
    }
    return;
  }
  if (waitLeft_ > 0.0f) {
    waitLeft_ -= dt;
    return;
  }
  auto* ui = Tolvik::UI::UIManager::instance.Get();
  if (!ui) return;

  // Result windows first: their claim buttons end the level.
  if (ui->winScreen)
    if (auto* win = dynamic_cast<Tolvik::UI::WinScreen*>(ui->winScreen.Get()); win && TapWhenReady(win->claimButton.Get())) {
      mode_ = Mode::Watching;
      return;
    }
  if (ui->loseScreen)
    if (auto* lose = dynamic_cast<Tolvik::UI::LoseScreen*>(ui->loseScreen.Get());
        lose && TapWhenReady(lose->claimButton.Get())) {
      mode_ = Mode::Watching;
      return;
    }

  if (LineCreator::IsDraw()) {
    if (!gunScreen_ && ui->createGunScreen) gunScreen_ = ui->createGunScreen->GetComponent<CreateGunScreen>();
    CreateGunScreen* screen = gunScreen_.Get();
    if (!screen) return;
    if (mode_ == Mode::Watching || mode_ == Mode::Aiming) {
      Release();
      if (!StartTracing()) return;
      mode_ = Mode::Tracing;
    }
    if (mode_ == Mode::Tracing) {
      Trace(dt);
      return;
    }
    // Confirming: the button wakes once a fifth of the ink is spent; if it has not, trace again.
    if (!confirm_) {
      eng::Transform* found = screen->transform().Find("ConfirmButton");
      confirm_ = found ? found->gameObject().GetComponent<eng::Button>() : nullptr;
    }
    if (!TapWhenReady(confirm_.Get()) && confirm_ && !confirm_->interactable && StartTracing()) mode_ = Mode::Tracing;
    return;
  }

  if (!BattleManager::IsBattle()) {
    Release();
    return;
  }
  mode_ = Mode::Aiming;
  if (toLose_) {
    LookAway();
    return;
  }
  // The road hint is put away with its button once it has been seen, as a person would.
  if (ui->roadTutorial && ui->roadTutorial->activeInHierarchy()) {
    if (!roadHintButton_) roadHintButton_ = ui->roadTutorial->GetComponentInChildren<eng::Button>();
    if (TapWhenReady(roadHintButton_.Get())) return;
  }
  // One tap on a ready strike, then a while of aiming before the button is looked at again.
  if (raidWait_ > 0.0f) {
    raidWait_ -= dt;
  } else if (ui->inGameGroup) {
    if (!raid_) raid_ = ui->inGameGroup->GetComponentInChildren<AirRaid>();
    if (raid_ && raid_->gameObject().activeInHierarchy() && TapWhenReady(raid_->buttonAirRaid.Get())) {
      raidWait_ = kRaidWait;
      return;
    }
  }
  Aim(dt);
}

}  // namespace app

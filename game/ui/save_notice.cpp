#include "game/ui/save_notice.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/storage/settings.h"
#include "game/state/static_manager.h"

namespace Tolvik::UI {

using Tolvik::Utils::StaticManager;

// A store found read-only at start, or one the platform keeps nothing of, is told at once: nothing
// of this run will be kept.
void SaveNotice::Start() {
  if (group) group->SetAlpha(0.0f);
  StaticManager::onSaveFailed.Add(*this, &SaveNotice::Show);
  if (eng::Settings::access() == eng::Settings::Access::NotKept) {
    if (label) label->text = notKeptText;
    Show();
  } else if (StaticManager::saveFailing) {
    Show();
  }
}

void SaveNotice::OnDestroy() { StaticManager::onSaveFailed.Remove(*this, &SaveNotice::Show); }

void SaveNotice::Show() {
  remaining_ = showSeconds + fadeSeconds;
  if (group) group->SetAlpha(1.0f);
}

// Real time: a notice shown during a paused or slowed game still goes away.
void SaveNotice::Update() {
  if (remaining_ <= 0.0f) return;
  remaining_ = std::max(0.0f, remaining_ - eng::Time::unscaledDeltaTime);
  if (group) group->SetAlpha(std::clamp(remaining_ / std::max(fadeSeconds, 1e-3f), 0.0f, 1.0f));
}

}  // namespace Tolvik::UI

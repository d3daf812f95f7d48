/*
 * Reaches the transform and scene through the owning object, so owner_ must be set before any of
 * these calls, and leaves enable notices and sequences to the scene.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabledFlag(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Set ahead of the return below, so enabling under an inactive object still raises it.
  if (value) scene().startsDue_ = true;
  if (destroyed_ || !awoken_ || !owner_->activeInHierarchy()) return;
  if (value)
    scene().NotifyEnable(*this);
  else
    scene().NotifyDisable(*this);
}

void Component::StartSequence(Sequence sequence) {
  // The enabled flag is not tested: a disabled behaviour on an active object can still start
  // sequences.
  if (destroyed_ || !owner_->activeInHierarchy()) {
    LogWarning("A timed sequence cannot start on the inactive object '" + owner_->name() + "'");
    return;
  }
  scene().StartSequence(*this, std::move(sequence));
}

void Component::StopAllSequences() { scene().StopSequences(*this); }

}  // namespace eng

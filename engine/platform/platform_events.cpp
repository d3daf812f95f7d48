/*
 * Turns window events into engine state: Handle updates its flags or queues input, then
 * UpdatePause derives one pause state from the flags and reports only its changes to Audio and the
 * scene.
 */
#include "engine/platform/platform_events.h"

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace eng {

void PlatformEvents::Handle(const PlatformEvent& e) {
  using T = PlatformEvent::Type;
  const bool validButton = e.button == 0 || e.button == 1;
  switch (e.type) {
    case T::PointerDown:
      // held_ has two entries, so the button is checked before it is used as an index. A repeated
      // press is dropped.
      if (!validButton || held_[e.button]) break;
      held_[e.button] = true;
      lastPointer_ = e.position;
      Input::QueuePointerDown(e.button, e.position);
      break;
    case T::PointerMove:
      lastPointer_ = e.position;
      Input::QueuePointerMove(e.position);
      break;
    case T::PointerUp:
      // Skips the real release of a button that UpdatePause already let go, so Input gets one
      // release per press.
      if (!validButton || !held_[e.button]) break;
      held_[e.button] = false;
      lastPointer_ = e.position;
      Input::QueuePointerUp(e.button, e.position);
      break;
    case T::KeyDown: Input::QueueKey(e.key, true); break;
    case T::KeyUp: Input::QueueKey(e.key, false); break;
    case T::Minimized: minimized_ = true; break;
    case T::Restored: minimized_ = false; break;
    case T::FocusLost: unfocused_ = true; break;
    case T::FocusGained: unfocused_ = false; break;
    case T::EnteredBackground: background_ = true; break;
    case T::EnteredForeground: background_ = false; break;
    case T::Resized:
      // An empty size is ignored and Screen keeps the last usable one.
      if (e.width > 0 && e.height > 0) {
        Screen::width = e.width;
        Screen::height = e.height;
      }
      break;
    case T::Quit: quit_ = true; break;
  }
  UpdatePause();
}

void PlatformEvents::UpdatePause() {
  const bool pause = minimized_ || background_ || unfocused_;
  // Minimising and then losing focus pauses once; the game resumes only when all three flags are
  // clear.
  if (pause == paused_) return;
  paused_ = pause;
  // A finger or button held when the game goes away is let go, so nothing stays pressed on return.
  if (pause)
    for (int b = 0; b < 2; ++b)
      if (held_[b]) {
        held_[b] = false;
        Input::QueuePointerUp(b, lastPointer_);
      }
  Audio::SetApplicationPaused(pause);
  scene_.SendApplicationPause(pause);
}

}  // namespace eng

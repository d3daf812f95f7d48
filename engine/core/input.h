// Input state of the current frame: pointer buttons 0 and 1 (touch 0 is button 0), the pointer's
// screen position in pixels (origin at the bottom left, y up) and keys. The platform, test scripts
// and the autoplay player queue events; NewFrame applies them at the start of a frame, after which
// the UI looks at the presses first (see ClaimPointer).
#pragma once
#include "engine/core/math.h"

namespace eng {

enum class KeyCode {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, F1, F12,
  Back,  // the Android Back key
  Count
};

struct Input {
  // Went down / went up during this frame; held now.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vec2 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);

  // The UI claims the press of pointer 0 that began on one of its controls (a button, a slider):
  // from then until the next press, game code that draws or aims with that press leaves it alone.
  static void ClaimPointer();
  static bool PointerClaimed();

  // Feeding: queued now, seen from the next NewFrame on.
  static void QueuePointerMove(Vec2 screenPosition);
  static void QueuePointerDown(int button, Vec2 screenPosition);
  static void QueuePointerUp(int button, Vec2 screenPosition);
  static void QueueKey(KeyCode key, bool down);

  // Step 1 of the frame: clears last frame's went-down/up flags and applies the queue in order.
  static void NewFrame();
  static void Reset();
};

}  // namespace eng

/*
 * Buffers pointer and key events and turns them into state that holds still for a frame. The
 * queueing calls only append; NewFrame replays the queue in order, and the getters read what it
 * left. Held flags carry over between frames, whereas the down and up flags last for one. The UI's
 * claim on pointer 0 is set directly, without passing through the queue.
 */
#include "engine/core/input.h"

#include <array>
#include <vector>

namespace eng {

namespace {

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct Queued {
  enum Kind { Move, Down, Up, Key } kind;
  int button;
  Vec2 position;
  KeyCode key;
  bool down;
};

struct State {
  std::array<bool, kButtons> held{}, wentDown{}, wentUp{};
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  Vec2 position{0.0f};
  bool claimed = false;  // the press of pointer 0 belongs to the UI
  std::vector<Queued> queue;
};

State g;

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
size_t KeyIndex(KeyCode k) { return static_cast<size_t>(k); }
// None and Count are both excluded, so every accepted key is a valid index into the key arrays.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }

}  // namespace

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && g.wentDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && g.wentUp[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && g.held[static_cast<size_t>(b)]; }
Vec2 Input::mousePosition() { return g.position; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && g.keyDown[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && g.keyUp[KeyIndex(k)]; }
bool Input::GetKey(KeyCode k) { return ValidKey(k) && g.keyHeld[KeyIndex(k)]; }
void Input::ClaimPointer() { g.claimed = true; }
bool Input::PointerClaimed() { return g.claimed; }

void Input::QueuePointerMove(Vec2 p) { g.queue.push_back({Queued::Move, 0, p, KeyCode::None, false}); }
void Input::QueuePointerDown(int b, Vec2 p) {
  if (ValidButton(b)) g.queue.push_back({Queued::Down, b, p, KeyCode::None, true});
}
void Input::QueuePointerUp(int b, Vec2 p) {
  if (ValidButton(b)) g.queue.push_back({Queued::Up, b, p, KeyCode::None, false});
}
void Input::QueueKey(KeyCode k, bool down) {
  if (ValidKey(k)) g.queue.push_back({Queued::Key, 0, Vec2(0.0f), k, down});
}

void Input::NewFrame() {
  g.wentDown.fill(false);
  g.wentUp.fill(false);
  g.keyDown.fill(false);
  g.keyUp.fill(false);
  for (const Queued& q : g.queue) {
    // Move and Key events are queued with button 0, so this index is in range for every kind.
    const auto b = static_cast<size_t>(q.button);
    switch (q.kind) {
      case Queued::Move:
        g.position = q.position;
        break;
      case Queued::Down:
        g.position = q.position;
        // A second Down without an Up in between is no new press: it raises no flag and leaves the
        // UI's claim standing.
        if (!g.held[b]) {
          g.wentDown[b] = true;
          // Released here rather than on Up, so game code still sees the claim in the frame where
          // the finger lifts.
          if (b == 0) g.claimed = false;
        }
        g.held[b] = true;
        break;
      case Queued::Up:
        g.position = q.position;
        // A Down and Up queued within one frame leave both wentDown and wentUp set but held false,
        // so a quick tap shows only in the first two.
        if (g.held[b]) g.wentUp[b] = true;
        g.held[b] = false;
        break;
      case Queued::Key: {
        const size_t k = KeyIndex(q.key);
        if (q.down && !g.keyHeld[k]) g.keyDown[k] = true;
        if (!q.down && g.keyHeld[k]) g.keyUp[k] = true;
        g.keyHeld[k] = q.down;
        break;
      }
    }
  }
  g.queue.clear();
}

void Input::Reset() { g = State{}; }

}  // namespace eng

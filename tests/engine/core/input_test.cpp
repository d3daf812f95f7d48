// Input state: went-down and went-up last one frame; a tap inside one frame still registers.
#include <gtest/gtest.h>

#include "engine/core/input.h"

namespace {

using eng::Input;

// Drives the static Input state without a window. Queued events take effect at the next NewFrame,
// which also drops the went-down and went-up flags of the frame before. Both tests call Reset
// first because the state is shared.
TEST(Input, PressHoldRelease) {
  Input::Reset();
  Input::QueuePointerDown(0, {10, 20});
  Input::NewFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), eng::Vec2(10, 20));
  Input::QueuePointerMove({30, 40});
  Input::NewFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), eng::Vec2(30, 40));
  Input::QueuePointerUp(0, {30, 40});
  Input::NewFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Input, TapWithinOneFrameAndKeys) {
  Input::Reset();
  Input::QueuePointerDown(1, {1, 1});
  // Press and release arrive in the same frame, so both flags are set while the button ends up not
  // held.
  Input::QueuePointerUp(1, {1, 1});
  Input::QueueKey(eng::KeyCode::Space, true);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetKeyDown(eng::KeyCode::Space));
  // Nothing is queued for this frame: the went-down flag runs out, but the key stays held because
  // no release came.
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyDown(eng::KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(eng::KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButton(7));  // out-of-range buttons are simply not pressed
}

}  // namespace

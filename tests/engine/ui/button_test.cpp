// Buttons pressed through scripted pointer input on a running scene.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "ui_fixture.h"

namespace eng {
namespace {

// Game code reading the raw pointer, as the drawing does: it counts the presses it may draw with.
struct PointerWatcher : Behaviour {
  int downs = 0;
  int unclaimedDowns = 0;
  void Update() override {
    downs += Input::GetMouseButtonDown(0);
    unclaimedDowns += Input::GetMouseButtonDown(0) && !Input::PointerClaimed();
  }
};

class Buttons : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    button = &MakeButton(root(), {0, 0}, {200, 100}, &clicks);
    centre = button->GetComponent<RectTransform>()->ScreenCenter();
  }
  int clicks = 0;
  Button* button = nullptr;
  Vec2 centre;
  const Vec2 outside{10, 10};
};

TEST_F(Buttons, ClickIsAReleaseOverTheButtonThatTookThePress) {
  EXPECT_EQ(centre, Vec2(225, 400));
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  Down(centre);  // dragged off before release: no click
  Move(outside);
  EXPECT_FALSE(button->IsPressed());
  Up(outside);
  EXPECT_EQ(clicks, 1);

  Down(outside);  // pressed elsewhere, released over the button: no click
  Move(centre);
  Up(centre);
  EXPECT_EQ(clicks, 1);

  Down(centre);  // off and back on while held still clicks
  EXPECT_TRUE(button->IsPressed());
  Move(outside);
  Move(centre + Vec2(50, 20));
  Up(centre + Vec2(50, 20));
  EXPECT_EQ(clicks, 2);

  Input::QueuePointerDown(0, centre);  // a tap inside one frame
  Input::QueuePointerUp(0, centre);
  Frame();
  EXPECT_EQ(clicks, 3);
}

TEST_F(Buttons, NoClickWhenTheButtonOrAGroupAboveIsNotInteractable) {
  button->interactable = false;
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;

  CanvasGroup& window = root().gameObject().AddComponent<CanvasGroup>();
  window.interactable = false;
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  window.interactable = true;

  Down(centre);  // turned off between press and release (a claim button after its first click)
  button->interactable = false;
  Up(centre);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;

  button->gameObject().SetActive(false);
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  button->gameObject().SetActive(true);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

// Groups are remembered per button between frames; the memory must follow the hierarchy.
TEST_F(Buttons, AGroupGatesTheButtonsMovedUnderItAndStopsWhenItIsGone) {
  Tap(centre);
  ASSERT_EQ(clicks, 1);
  GameObject& locked = scene.CreateObject("Locked", &root().gameObject().transform());
  CanvasGroup& group = locked.AddComponent<CanvasGroup>();
  group.interactable = false;
  button->transform().SetParent(&locked.transform());
  Tap(centre);
  EXPECT_EQ(clicks, 1) << "moved under a group that is not interactable";

  button->transform().SetParent(&root().gameObject().transform());
  Tap(centre);
  EXPECT_EQ(clicks, 2) << "moved out again";

  button->transform().SetParent(&locked.transform());
  Tap(centre);
  EXPECT_EQ(clicks, 2);
  scene.Destroy(group);
  Frame();
  Tap(centre);
  EXPECT_EQ(clicks, 3) << "the group is gone";
}

TEST_F(Buttons, ATransparentPanelOnTopBlocksUntilItStopsBlocking) {
  RectTransform& panel = Element(root(), {}, {}, "hidden window");
  panel.Stretch();
  panel.gameObject().AddComponent<Image>();
  CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  Tap(centre);
  EXPECT_EQ(clicks, 0);

  group.blocksRaycasts = false;  // a hidden window lets presses through
  group.interactable = false;
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, TopMostSiblingAndCanvasTakeThePress) {
  int upper = 0, overlay = 0;
  MakeButton(root(), {50, 0}, {200, 100}, &upper);  // later sibling, overlapping the right half
  Tap(centre + Vec2(40, 0));
  Tap(centre - Vec2(60, 0));
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(clicks, 1);

  Canvas& popup = MakeCanvas("popup", 5);
  MakeButton(popup.transform(), {-72, 0}, {60, 60}, &overlay);
  const Vec2 both = centre - Vec2(45, 0);  // on the popup's button and the first one only
  canvas->sortingOrder = 10;                // the first canvas lies on top
  Tap(both);
  EXPECT_EQ(overlay, 0);
  canvas->sortingOrder = 0;
  Tap(both);
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, LabelsLetPressesThroughAndRawInputStaysVisible) {
  Text& label = Element(button->transform(), {}, {200, 100}).gameObject().AddComponent<Text>();
  label.text = "Claim";
  PointerWatcher& watcher = scene.CreateObject("watcher").AddComponent<PointerWatcher>();
  EXPECT_EQ(scene.GetService<UiEvents>().ButtonAt(centre), button);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(watcher.downs, 1);
}

// The UI decides in the press's own frame, before game code made earlier in the scene looks at it,
// and the claim lasts until the next press, whether the button can be pressed or not.
TEST_F(Buttons, APressOnAButtonOrSliderIsClaimedBeforeAnyComponentSeesIt) {
  Scene fresh;
  PointerWatcher& watcher = fresh.CreateObject("watcher").AddComponent<PointerWatcher>();
  Canvas& c = fresh.CreateObject("canvas").AddComponent<Canvas>();
  c.gameObject().AddComponent<RectTransform>().Stretch();
  RectTransform& b = fresh.CreateObject("button", &c.transform()).AddComponent<RectTransform>();
  b.Place(Vec2(0.5f), {0, 0}, {200, 100});
  b.gameObject().AddComponent<Image>();
  Button& pressable = b.gameObject().AddComponent<Button>();
  pressable.interactable = false;
  RectTransform& s = fresh.CreateObject("slider", &c.transform()).AddComponent<RectTransform>();
  s.Place(Vec2(0.5f), {0, 300}, {300, 30});
  s.gameObject().AddComponent<Image>();
  s.gameObject().AddComponent<Slider>();
  auto press = [&](Vec2 at, int frames) {
    Input::QueuePointerDown(0, at);
    for (int i = 0; i < frames; ++i) fresh.Frame(1.0f / 60.0f);
    const bool claimed = Input::PointerClaimed();
    Input::QueuePointerUp(0, at);
    fresh.Frame(1.0f / 60.0f);
    return claimed;
  };
  EXPECT_TRUE(press(centre, 1));
  EXPECT_TRUE(press(centre, 10));
  EXPECT_TRUE(press(s.ScreenCenter(), 3));
  EXPECT_FALSE(press(outside, 3));
  EXPECT_EQ(watcher.downs, 4);
  EXPECT_EQ(watcher.unclaimedDowns, 1);
}

TEST_F(Buttons, AClickThatDestroysItsButtonIsSafe) {
  Scene* s = &scene;
  Button* b = button;
  button->onClick.Add([s, b] { s->DestroyImmediate(b->gameObject()); });
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, PressedAndDisabledTintsReachTheImage) {
  Image* image = button->GetComponent<Image>();
  Down(centre);
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_NEAR(image->tint.r, button->pressedColor.r, 0.01f);
  Up(centre);
  button->interactable = false;
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_NEAR(image->tint.a, button->disabledColor.a, 0.01f);
}

// A button built without a graphic takes the one added later, and the replacement of one that is
// destroyed: each shows the disabled tint.
TEST_F(Buttons, AGraphicAddedLaterOrReplacingADestroyedOneIsTinted) {
  Image* first = button->GetComponent<Image>();
  button->interactable = false;
  Frame();
  scene.Destroy(*first);
  Frame();
  Frame();
  EXPECT_EQ(button->GetComponent<Image>(), nullptr);
  Image& second = button->gameObject().AddComponent<Image>();
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_NEAR(second.tint.a, button->disabledColor.a, 0.01f);
}

}  // namespace
}  // namespace eng

// A full-screen panel that shows and hides itself by fading its canvas group. A hidden window sits
// at alpha 0 and neither takes touches nor stops them from reaching what lies behind it; its
// object stays active the whole time.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace eng {
class Button;
class CanvasGroup;
}

namespace Tolvik::UI {

class CanvasGroupWindow : public eng::Behaviour {
 public:
  // Configured on the window's object.
  bool hasCloseButton = false;
  eng::Ref<eng::Button> closeButton;  // hides the window when hasCloseButton is set
  std::optional<eng::Ease> ease;      // of both fades; unset keeps the tween default
  float fadeTime = 0.0f;              // seconds of each fade; windows also time their own animations by it
  float showDelay = 0.0f;
  float hideDelay = 0.0f;
  bool fullInteractable = true;  // a finished show makes the window take touches again

  // Fades in after showDelay; at the end the window becomes interactable (when fullInteractable)
  // and then onCompleted runs.
  virtual void ShowWindow(std::function<void()> onCompleted = {});
  void SimpleShowWindow();
  // Stops taking touches at once, then fades out after hideDelay.
  virtual void HideWindow();
  virtual void HideWindow(std::function<void()> onCompleted);
  // Hidden at once, with no fade.
  virtual void DisableWindow();
  // Whether a show came last (its fade may still be waiting or running); false until one does.
  bool shown() const { return shown_; }

  void Start() override;

 protected:
  eng::CanvasGroup* group();

 private:
  void CloseClicked();
  void FadeTo(float alpha, float delay, std::function<void()> onCompleted);
  void TakeTouchesAfter(int show);

  int fades_ = 0;  // counts shows and hides: only the latest show makes the window take touches

  eng::Ref<eng::CanvasGroup> canvasGroup;
  bool shown_ = false;
};

}  // namespace Tolvik::UI

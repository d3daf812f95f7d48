// A short notice across the top of the screen when saving the player's progress fails, or at start
// when the store cannot be written at all or keeps nothing past this run (a browser that refuses
// the page storage): shown once per failure, for a few seconds of real time, then faded out. The
// game goes on meanwhile.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Tolvik::UI {

class SaveNotice : public eng::Behaviour {
 public:
  eng::Ref<eng::CanvasGroup> group;  // the notice's own group: hidden until a save fails
  eng::Ref<eng::Text> label;
  std::string notKeptText = "PROGRESS WILL NOT BE KEPT\nTHE BROWSER REFUSES STORAGE";
  float showSeconds = 4.0f;
  float fadeSeconds = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Show();

  bool shown() const { return remaining_ > 0.0f; }

 private:
  float remaining_ = 0.0f;
};

}  // namespace Tolvik::UI

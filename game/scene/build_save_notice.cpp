// The notice a failed save shows (or, once at start, a store that keeps nothing past this run): a
// dark band across the top of the screen canvas, above every window, that never takes a press.
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/scene/scene_builders.h"
#include "game/scene/ui_build.h"
#include "game/ui/save_notice.h"

namespace Tolvik::Level {

void BuildSaveNotice(eng::Scene& scene, SceneParts& parts) {
  if (!parts.canvas) return;
  using namespace Palette;
  eng::GameObject& band = UiElement(scene, "SaveNotice", parts.canvas->gameObject(), {0.5f, 1.0f}, {0.0f, -12.0f},
                                    {680.0f, 100.0f});
  auto& group = band.AddComponent<eng::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.interactable = false;
  group.blocksRaycasts = false;
  UiImage(band, kShade);
  eng::Text& label =
      UiText(UiStretched(scene, "Label", band, 8.0f), "PROGRESS COULD NOT BE SAVED\nYOUR LAST SAVE IS KEPT", 28.0f, kPaper);
  auto& notice = band.AddComponent<Tolvik::UI::SaveNotice>();
  notice.group = group;
  notice.label = label;
}

}  // namespace Tolvik::Level

// The road hint of the battle window: a card in the lower left corner, level with the air-strike
// button and clear of the middle of the view where the aim is dragged, that tells how a battle on
// the road is played until its button puts it away for the rest of the run.
#include "engine/ui/button.h"
#include "game/scene/scene_builders.h"
#include "game/scene/ui_build.h"
#include "game/state/game_sounds.h"
#include "game/ui/ui_manager.h"

namespace Tolvik::Level {

void BuildRoadTutorial(eng::Scene& scene, eng::GameObject& window, Tolvik::UI::UIManager& ui) {
  using namespace Palette;
  eng::GameObject& card = UiElement(scene, "RoadTutorial", window, {0.0f, 0.0f}, {40.0f, 60.0f}, {460.0f, 150.0f});
  UiImage(card, kPanel);
  UiImage(UiElement(scene, "Stripe", card, {0.0f, 0.5f}, {0.0f, 0.0f}, {10.0f, 150.0f}), kAccent);
  UiText(UiElement(scene, "Title", card, {0.0f, 1.0f}, {26.0f, -12.0f}, {290.0f, 36.0f}), "THE ROAD AHEAD", 28.0f, kGold,
         eng::TextAnchor::MiddleLeft);
  UiText(UiElement(scene, "Hint", card, {0.0f, 1.0f}, {26.0f, -50.0f}, {290.0f, 88.0f}),
         "Drag anywhere to aim.\nThe gun fires by itself.\nClear a stop to ride on.", 22.0f, kPaper,
         eng::TextAnchor::UpperLeft);

  eng::GameObject& close = UiElement(scene, "GotIt", card, {1.0f, 0.5f}, {-16.0f, 0.0f}, {120.0f, 64.0f});
  eng::Image& face = UiImage(close, kAccent);
  auto& button = close.AddComponent<eng::Button>();
  button.targetGraphic = face;
  UiText(UiStretched(scene, "Label", close), "GOT IT", 26.0f, kInk);
  eng::Ref<Tolvik::UI::UIManager> flow(ui);
  button.onClick.Add([flow] {
    Tolvik::Utils::GameSounds::PlayInterface(Tolvik::Utils::GameSounds::sounds.click);
    if (flow) flow->HideRoadTutorial();
  });
  ui.roadTutorial = card;
}

}  // namespace Tolvik::Level

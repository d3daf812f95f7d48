// The screen flow: owns the game's full-screen windows and moves between them (the drawing phase
// at every level start, the menu, win and lose windows), and runs the upgrade buttons that spend
// money on the player's upgrade tracks. Debug keys W and E open the win and lose windows.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/state/player_data.h"

namespace eng {
class Text;
}

namespace Tolvik::UI {

class CanvasGroupWindow;

// The two labels of one upgrade button.
struct UpgradePanel {
  eng::Ref<eng::Text> level;  // "LVL " and the track's level
  eng::Ref<eng::Text> cost;   // price of the next upgrade
  eng::Ref<eng::Text> next;   // what the next upgrade gives ("+40% DMG"); optional
};

class UIManager : public eng::Behaviour {
 public:
  static inline eng::Ref<UIManager> instance;

  eng::Ref<CanvasGroupWindow> menuGroup;
  eng::Ref<CanvasGroupWindow> inGameGroup;
  eng::Ref<CanvasGroupWindow> createGunScreen;
  eng::Ref<CanvasGroupWindow> winScreen;
  eng::Ref<CanvasGroupWindow> loseScreen;
  std::vector<UpgradePanel> upgradePanels;  // one per upgrade track, in track order
  eng::Ref<eng::GameObject> roadTutorial;

  // Opens the drawing phase of the level that has just been loaded.
  void StartGame();
  void ShowMenu();
  void ShowWinScreen();
  void ShowLoseSrceen();
  void HideRoadTutorial();
  // Buys one upgrade of track upgradeID when the balance covers its price, then saves.
  void Upgrade(int upgradeID);
  void SetUpgradesStats(const std::vector<Tolvik::Utils::PlayerUpgradeData>& playerUpgradeData);
  // Whether the menu or a result window lies over the drawing, shown or on its way in.
  bool CoversDrawing() const;

  static void ResetStatics() { instance.Reset(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Sequence StartAfterDelay();
  void WriteLabels(size_t index, const Tolvik::Utils::PlayerUpgradeData& track);
};

}  // namespace Tolvik::UI

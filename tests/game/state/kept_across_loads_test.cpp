// The kept objects across a scene load: the game scene loaded a second time brings its own
// analytics host and game state along, which remove themselves; the first ones live on, and the
// new scene plays.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/analytics/dont_destroy_on_load.h"
#include "game/analytics/tenjin_init.h"
#include "game/analytics/tolvalytics_manager.h"
#include "game/drawing/line_creator.h"
#include "game/state/static_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"

namespace tv = Tolvik::Scripts::Tolvalytics;

namespace {

class KeptAcrossLoads : public GameFixture {};

TEST_F(KeptAcrossLoads, TheFirstHostAndGameStateSurviveASecondSceneAndTheirCopiesRemoveThemselves) {
  Build();
  StepSeconds(0.5f);
  ASSERT_TRUE(tv::DontDestroyOnLoad::_instance);
  const eng::Ref<eng::GameObject> host(tv::DontDestroyOnLoad::_instance->gameObject());
  const eng::Ref<Tolvik::Utils::StaticManager> gameState = Tolvik::Utils::StaticManager::instance;
  ASSERT_TRUE(gameState);
  const eng::Ref<eng::Camera> firstCamera = parts.camera;
  const eng::Ref<Tolvik::UI::UIManager> firstFlow = Tolvik::UI::UIManager::instance;
  const Tolvik::Level::Content content = LoadOrFail(ShippedAssets());
  LineCreator::SetIsDraw(false);  // for the second scene to open again

  scene->LoadScene([&](eng::Scene& s) { parts = Tolvik::Level::BuildGameScene(s, content, {}); });
  StepSeconds(1.0f);

  EXPECT_FALSE(firstCamera) << "the first scene is gone";
  EXPECT_FALSE(firstFlow);
  ASSERT_TRUE(host) << "the host survives the load";
  EXPECT_TRUE(host->keptAcrossLoads());
  EXPECT_EQ(tv::DontDestroyOnLoad::_instance.Get(), host->GetComponent<tv::DontDestroyOnLoad>());
  for (size_t count : {scene->FindObjectsOfType<tv::DontDestroyOnLoad>(true).size(),
                       scene->FindObjectsOfType<tv::TenjinInit>(true).size(),
                       scene->FindObjectsOfType<tv::TolvalyticsManager>(true).size()})
    EXPECT_EQ(count, 1u) << "no copy of the host is left";
  EXPECT_EQ(scene->FindObjectOfType<tv::TolvalyticsManager>()->gameObject().Life(), host->Life());
  EXPECT_TRUE(gameState) << "the game state survives too";
  EXPECT_EQ(Tolvik::Utils::StaticManager::instance, gameState);
  EXPECT_EQ(scene->FindObjectsOfType<Tolvik::Utils::StaticManager>(true).size(), 1u);

  // The second scene is the game, running: its camera and screen flow, and the drawing phase open.
  ASSERT_TRUE(parts.camera);
  EXPECT_TRUE(Tolvik::UI::UIManager::instance);
  EXPECT_TRUE(LineCreator::IsDraw()) << "the second scene opened its drawing phase";
}

}  // namespace

// Test fixture for game behaviour: builds the real game scene (the same builder the program uses)
// from the shipped content or from an edited copy, keeps the settings store in a fresh temporary
// save folder, steps frames with a fixed frame time and feeds scripted input. Haptics and sounds
// go to their recorders and log lines to `log`; `parts` holds the scene's main objects.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/content/content.h"
#include "game/scene/game_scene.h"

class GameFixture : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static std::filesystem::path ShippedAssets() { return std::filesystem::path(INK_SOURCE_DIR) / "assets"; }

 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    tempDir = std::filesystem::temp_directory_path() /
              ("ink-game-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(tempDir);
    std::filesystem::create_directories(tempDir / "save");
    eng::SetLogEcho(false);
    eng::SetSaveFolder(tempDir / "save");
    ASSERT_TRUE(eng::Settings::Open(tempDir / "save" / "settings.db"));
    FreshProcess();
  }

  void TearDown() override {
    scene.reset();
    Tolvik::Level::ResetGameStatics();
    eng::Settings::Close();
    eng::SetLogFile({});
    std::filesystem::remove_all(tempDir);
  }

  // Reads a content folder; the test fails if it has errors.
  Tolvik::Level::Content LoadOrFail(const std::filesystem::path& assets) {
    Tolvik::Level::ContentResult result = Tolvik::Level::LoadContent(assets);
    for (const auto& p : result.problems) ADD_FAILURE() << Describe(p);
    return result.content;
  }

  // Builds the game scene; nothing has run yet (step a frame for Start).
  void Build(const std::filesystem::path& assets = ShippedAssets(), Tolvik::Level::SceneOptions options = {}) {
    Build(LoadOrFail(assets), options);
  }
  void Build(const Tolvik::Level::Content& content, Tolvik::Level::SceneOptions options = {}) {
    content_ = content;
    options_ = options;
    scene = std::make_unique<eng::Scene>();
    parts = Tolvik::Level::BuildGameScene(*scene, content_, options_);
  }

  // Quits the running game (as the player closing it) and starts it again on the same save folder.
  void RestartApplication() {
    scene->SendApplicationQuit();
    scene.reset();
    eng::Settings::Close();
    ASSERT_TRUE(eng::Settings::Open(tempDir / "save" / "settings.db"));
    FreshProcess();
    Build(content_, options_);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Frame(kDt);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

  // Scripted input, in screen pixels (origin bottom left); seen from the next frame on.
  void Press(eng::Vec2 at, int button = 0) { eng::Input::QueuePointerDown(button, at); }
  void Move(eng::Vec2 to) { eng::Input::QueuePointerMove(to); }
  void Release(eng::Vec2 at, int button = 0) { eng::Input::QueuePointerUp(button, at); }
  // A key that goes down in the next frame and comes up in the one after.
  void KeyDown(eng::KeyCode key) {
    eng::Input::QueueKey(key, true);
    Step();
    eng::Input::QueueKey(key, false);
  }

  // A finger tap on a UI button: down on its centre, up a frame later, and one more frame.
  void ClickButton(const eng::Button& button) {
    const auto* rect = button.gameObject().GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr) << button.gameObject().name() << " has no rectangle";
    const eng::Vec2 at = rect->ScreenCenter();
    Press(at);
    Step();
    Release(at);
    Step();
  }

  // A copy of a content folder under the test's temporary folder, to break on purpose.
  std::filesystem::path CopyAssets(const std::filesystem::path& from = ShippedAssets()) {
    const auto to = tempDir / ("assets" + std::to_string(++copies_));
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    return to;
  }
  static void EditJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j;
    {
      std::ifstream in(file);
      j = nlohmann::json::parse(in);
    }
    edit(j);
    std::ofstream(file) << j.dump(2);
  }
  static void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

  std::unique_ptr<eng::Scene> scene;
  Tolvik::Level::SceneParts parts;
  std::filesystem::path tempDir;
  eng::LogCapture log;

 private:
  // Static game state and engine clocks as at the start of a new process.
  void FreshProcess() {
    Tolvik::Level::ResetGameStatics();
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Random::InitState(1);
    eng::Haptics::UseRecorder();
    eng::Audio::UseRecorder();
  }

  Tolvik::Level::Content content_;
  Tolvik::Level::SceneOptions options_;
  int copies_ = 0;
};

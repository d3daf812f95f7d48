// Colour schemes in the running game: the scene's scheme at start, an environment's own scheme,
// the debug key, and a scheme name that does not exist.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "game/level/color_scheme.h"
#include "game/scene/game_assets.h"
#include "game/state/static_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using Tolvik::Level::ToColor;

class LevelLookTest : public GameFixture {
 protected:
  eng::Material& Material(const char* name) { return *parts.assets->materials.at(name); }
  // The member pointer picks which colour of the named scheme to read, and ToColor turns its bytes
  // into the float colour that the materials return.
  eng::Color Scheme(const Tolvik::Level::Content& c, const char* scheme, Color32 Tolvik::Level::ColorSchemeData::*field) {
    return ToColor(c.colorSchemes.at(scheme).*field);
  }
};

TEST_F(LevelLookTest, TheScenesSchemeTintsTheSharedMaterialsAtStart) {
  const auto content = LoadOrFail(ShippedAssets());
  Build(content);
  Step();
  const std::string& scheme = content.scene.colorScheme;
  // An empty name would make the lookups below meaningless, so the test stops here if the scene
  // names no scheme.
  ASSERT_FALSE(scheme.empty());
  using D = Tolvik::Level::ColorSchemeData;
  EXPECT_EQ(Material("sky").GetColor("_Color1"), Scheme(content, scheme.c_str(), &D::skyColor1));
  EXPECT_EQ(Material("sky").GetColor("_Color2"), Scheme(content, scheme.c_str(), &D::skyColor2));
  EXPECT_EQ(Material("fog1").GetColor("_Color"), Scheme(content, scheme.c_str(), &D::fogColor1));
  EXPECT_EQ(Material("buildings").GetColor("_HColor"), Scheme(content, scheme.c_str(), &D::highlightColor));
}

TEST_F(LevelLookTest, AnEnvironmentsOwnSchemeWinsWhenItIsShown) {
  const auto assets = CopyAssets();
  // The file's stem, noon, is the name the environments refer to. The colours are written as red,
  // green, blue, alpha, so #FFFF0080 is expected back as (1, 1, 0, 128/255).
  WriteFile(assets / "colorSchemes" / "noon.json", R"({"colorScheme": {
      "skyColor1": "#FFFFFFFF", "skyColor2": "#000000FF", "fogColor": "#FF0000FF",
      "fogColor1": "#00FF00FF", "buildingsColor": "#0000FFFF", "highlightColor": "#FFFF0080"}})");
  // All environments get the scheme, so the test does not depend on which one the first level
  // shows.
  for (const auto& entry : std::filesystem::directory_iterator(assets / "environments"))
    EditJson(entry.path(), [](nlohmann::json& j) { j["colorScheme"] = "noon"; });
  // Loading goes through LoadOrFail, so a complaint about the new scheme or the edited
  // environments fails the test too.
  Build(assets);
  Step(2);
  EXPECT_EQ(Material("sky").GetColor("_Color1"), eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(Material("sky").GetColor("_Color2"), eng::Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Material("buildings").color(), eng::Color(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(Material("buildings").GetColor("_HColor"), eng::Color(1.0f, 1.0f, 0.0f, 128.0f / 255.0f));
}

// Levels in the city, then the dunes, then the city again: the city's own scheme is back.
TEST_F(LevelLookTest, AnEnvironmentShownAgainAppliesItsOwnSchemeAgain) {
  const auto content = LoadOrFail(ShippedAssets());
  Build(content);
  Step(2);
  using D = Tolvik::Level::ColorSchemeData;
  // Follows the level record to its environment's name and from there to that environment's
  // scheme, so the expected colours keep up with the shipped content.
  auto schemeOf = [&](int level) {
    return content.environments.at(content.settingsLevel.levelDatas[level].Enviroment.name).colorScheme;
  };
  // If both levels used one scheme, the loop would pass even when nothing was applied after the
  // first load.
  ASSERT_NE(schemeOf(0), schemeOf(4));
  // The third and fourth rounds matter most: by then both environments have been shown before, so
  // a scheme applied just on first showing would leave the other one's colours.
  for (int level : {0, 4, 0, 4}) {
    SCOPED_TRACE(level);
    Tolvik::Utils::StaticManager::levelID = level;
    Tolvik::Utils::StaticManager::LoadNextLevel();
    Step(2);
    EXPECT_EQ(Material("sky").GetColor("_Color1"), Scheme(content, schemeOf(level).c_str(), &D::skyColor1));
    EXPECT_EQ(Material("buildings").color(), Scheme(content, schemeOf(level).c_str(), &D::buildingsColor));
  }
}

TEST_F(LevelLookTest, AnEnvironmentNamingAnUnknownSchemeIsAContentError) {
  const auto assets = CopyAssets();
  // Directory order is unspecified, so the test breaks whichever file comes first and later looks
  // for that file's own name in the report.
  const auto file = std::filesystem::directory_iterator(assets / "environments")->path();
  EditJson(file, [](nlohmann::json& j) { j["colorScheme"] = "midnight"; });
  // LoadContent is called directly because LoadOrFail would turn the expected problem into a test
  // failure.
  const auto result = Tolvik::Level::LoadContent(assets);
  // One single problem must meet all the conditions: be an error, point at the colorScheme field,
  // name the edited file and quote the unknown scheme.
  bool reported = false;
  for (const auto& p : result.problems)
    reported = reported || (p.isError() && p.path == "colorScheme" && p.file.find(file.filename().string()) != std::string::npos &&
                            p.message.find("midnight") != std::string::npos);
  EXPECT_TRUE(reported);
}

TEST_F(LevelLookTest, SpaceReappliesTheSchemeOnlyInDebugMode) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "normal");
    // Debug mode is switched on through the scene options here, not by setting the flag. The
    // second Build replaces the first scene within the same test.
    if (debug)
      Build(ShippedAssets(), {.debugLevel = 0});
    else
      Build();
    Step();
    // Remembered before the material is painted red, so equality after the key press means the
    // scheme was written again.
    const eng::Color schemed = Material("buildings").color();
    Material("buildings").SetColor(eng::Color::Red());
    KeyDown(eng::KeyCode::Space);
    EXPECT_EQ(Material("buildings").color() == schemed, debug);
  }
}

}  // namespace

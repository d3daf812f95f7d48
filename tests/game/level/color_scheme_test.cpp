// Colour schemes written into the shared sky, fog and buildings materials.
#include "game/level/color_scheme.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/level_settings.h"
#include "game/state/static_manager.h"

using Tolvik::Level::ColorScheme;
using Tolvik::Level::ColorSchemeObject;
using Tolvik::Level::LevelSettings;

namespace {

// The four materials are fixture members, so the scheme, the renderers and the assertions share
// the same objects. gtest builds a new fixture for each test, so colours written by one test do
// not reach the next; just the static state has to be reset by hand.
class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Queued input and the StaticManager statics outlive a fixture object, so both start clean
    // here whatever ran earlier in the process.
    eng::Input::Reset();
    Tolvik::Utils::StaticManager::ResetStatics();
  }
  void TearDown() override { Tolvik::Utils::StaticManager::ResetStatics(); }

  // A scheme over four fresh materials, every colour distinct.
  std::shared_ptr<ColorSchemeObject> Scheme(uint8_t base) {
    auto scheme = std::make_shared<ColorSchemeObject>();
    ColorScheme& s = scheme->colorScheme;
    s.skyMaterial = sky;
    s.fogMaterial = fog;
    s.fogMaterial1 = fog1;
    s.buildingsMaterial = buildings;
    // With base 255 the six slots get six different mixes, for example (255,0,0) for the sky's
    // first colour and (255,255,0) for the second fog, so a colour sent to the wrong property
    // compares unequal. A base of 0 would make the first five identical.
    s.skyColor1 = {base, 0, 0, 255};
    s.skyColor2 = {0, base, 0, 255};
    s.fogColor = {0, 0, base, 255};
    s.fogColor1 = {base, base, 0, 255};
    s.buildingsColor = {0, base, base, 255};
    s.highlightColor = {base, 0, base, 128};
    return scheme;
  }
  LevelSettings& AddSettings(std::shared_ptr<ColorSchemeObject> scheme, bool apply) {
    auto& settings = scene.CreateObject("LevelSettings").AddComponent<LevelSettings>();
    settings.colorScheme = std::move(scheme);
    // Set after AddComponent but before any frame has run, which is early enough because the
    // component reads it when it starts.
    settings.applyColorScheme = apply;
    return settings;
  }

  eng::Scene scene;
  // Bases 255 and 51 give channels of 0, 0.2 or 1 and never these values, so a material still
  // equal to this colour has not been written to.
  const eng::Color kConfigured{0.25f, 0.5f, 0.75f, 1.0f};
  std::shared_ptr<eng::Material> sky = eng::Material::Create(eng::Shader::Gradient, kConfigured);
  std::shared_ptr<eng::Material> fog = eng::Material::Create(eng::Shader::Unlit, kConfigured);
  std::shared_ptr<eng::Material> fog1 = eng::Material::Create(eng::Shader::Unlit, kConfigured);
  std::shared_ptr<eng::Material> buildings = eng::Material::Create(eng::Shader::Lit, kConfigured);
};

TEST_F(ColorSchemeTest, EachColourGoesToItsMaterialAndPropertyWithBytesOverTwoFiftyFive) {
  // Two renderers sharing the buildings material both change with it.
  auto mesh = eng::Mesh::Box();
  auto& a = scene.CreateObject("Block A").AddComponent<eng::MeshRenderer>(mesh, buildings);
  auto& b = scene.CreateObject("Block B").AddComponent<eng::MeshRenderer>(mesh, buildings);

  // Read before the scheme is applied, because the sky's _Color is a different property from its
  // _Color1 and _Color2 and must come through unchanged, as must the fog's highlight.
  const eng::Color skyMain = sky->GetColor("_Color"), fogHighlight = fog->GetColor("_HColor");
  Scheme(255)->ApplyScheme();
  EXPECT_EQ(sky->GetColor("_Color1"), eng::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(sky->GetColor("_Color2"), eng::Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(fog->GetColor("_Color"), eng::Color(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(fog1->GetColor("_Color"), eng::Color(1.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(buildings->GetColor("_Color"), eng::Color(0.0f, 1.0f, 1.0f, 1.0f));
  // The alpha byte 128 becomes about 0.502, not 0.5, so the expected value is written as the
  // division.
  EXPECT_EQ(buildings->GetColor("_HColor"), eng::Color(1.0f, 0.0f, 1.0f, 128.0f / 255.0f));
  EXPECT_EQ(a.drawMaterial().color(), eng::Color(0.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(b.drawMaterial().color(), a.drawMaterial().color());
  // Properties the scheme does not write keep their colours.
  EXPECT_EQ(sky->GetColor("_Color"), skyMain);
  EXPECT_EQ(fog->GetColor("_HColor"), fogHighlight);
}

TEST_F(ColorSchemeTest, AppliedOnceWhenItsObjectFirstRunsAndNotOnLaterActivations) {
  LevelSettings& settings = AddSettings(Scheme(255), true);
  EXPECT_EQ(buildings->color(), kConfigured);  // nothing before the first frame
  scene.Frame(0.02f);
  EXPECT_EQ(buildings->color(), eng::Color(0.0f, 1.0f, 1.0f, 1.0f));

  // Putting the configured colour back makes a second application visible. Switching off and on
  // each get their own frame, so the scene really runs once with the object inactive.
  buildings->SetColor(kConfigured);
  settings.gameObject().SetActive(false);
  scene.Frame(0.02f);
  settings.gameObject().SetActive(true);
  scene.Frame(0.02f);
  EXPECT_EQ(buildings->color(), kConfigured);
}

TEST_F(ColorSchemeTest, TwoSettingsAtStartLeaveTheSchemeOfTheOneThatStartsLast) {
  AddSettings(Scheme(255), true);
  AddSettings(Scheme(51), true);
  scene.Frame(0.02f);
  // Both settings write to the same fog material, so the later write stays: 51 / 255 = 0.2, where
  // the first scheme would have left blue at 1.
  EXPECT_EQ(fog->color(), eng::Color(0.0f, 0.0f, 0.2f, 1.0f));
}

TEST_F(ColorSchemeTest, TheSpaceKeyReappliesOnlyInDebugMode) {
  auto& state = scene.CreateObject("GameState").AddComponent<Tolvik::Utils::StaticManager>();
  AddSettings(Scheme(255), false);
  scene.Frame(0.02f);
  EXPECT_EQ(buildings->color(), kConfigured);  // not applied at start

  // The pass without debug has to come first: the colour is still the configured one then, and
  // once the debug pass has applied the scheme it would no longer be.
  for (bool debug : {false, true}) {
    state.debugMode = debug;
    eng::Input::QueueKey(eng::KeyCode::Space, true);
    scene.Frame(0.02f);
    // The release gets a frame of its own, so the second pass sends a new press and not a key that
    // is still held.
    eng::Input::QueueKey(eng::KeyCode::Space, false);
    scene.Frame(0.02f);
    EXPECT_EQ(buildings->color() == kConfigured, !debug) << (debug ? "debug" : "no debug");
  }
}

}  // namespace

// The main camera of the real game renders its depth, and the battle's effects read it: their
// puffs fade where they meet the ground. A camera that does not ask for depth gets no depth texture.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_service.h"
#include "game/scene/game_assets.h"
#include "tests/game/game_fixture.h"

namespace {

class CameraDepthInGameTest : public GameFixture {};

TEST_F(CameraDepthInGameTest, TheMainCameraRendersItsDepthForTheEffectsThatReadIt) {
  Build();
  Step();
  // A dust puff where the camera looks.
  const eng::Transform& eye = parts.camera->transform();
  scene->Instantiate(*parts.assets->templates.at("effects/dust"), eye.position() + eye.forward() * 8.0f, eng::IdentityQuat());
  Step(3);

  eng::NullBackend backend;
  eng::RenderService& render = scene->GetService<eng::RenderService>();
  render.Render(backend);
  EXPECT_EQ(backend.lastDepthTextures(), 1);
  const eng::FrameData& frame = render.lastFrame();
  ASSERT_GE(frame.passCount, 1);
  bool softPuffs = false;
  for (const eng::DynamicBatch& b : frame.passes[0].dynamicBatches) softPuffs = softPuffs || b.depthFade > 0.0f;
  EXPECT_TRUE(softPuffs) << "the dust reads the depth";

  parts.camera->depthTextureMode &= ~eng::kDepthTextureDepth;
  render.Render(backend);
  EXPECT_EQ(backend.lastDepthTextures(), 0);
}

}  // namespace

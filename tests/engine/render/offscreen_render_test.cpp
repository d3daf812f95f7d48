// Renders small scenes with the OpenGL backend in an offscreen context and checks pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 160;

bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // The software rasteriser's worker threads confuse the leak checker at exit; one thread is plenty here.
    setenv("LP_NUM_THREADS", "0", 0);
    gl_ = OffscreenGl::Create(true);
    if (!gl_) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    backend_ = GlBackend::Create(gl_->es(), 0);  // no multisampling: exact edges
    ASSERT_TRUE(backend_);
    Screen::width = kWidth;
    Screen::height = kHeight;
    RenderSettings::Reset();
    RenderSettings::skybox = Material::Create(Shader::Gradient);
    RenderSettings::skybox->SetColor("_Color1", kTop);
    RenderSettings::skybox->SetColor("_Color2", kBottom);
    scene_ = std::make_unique<Scene>();
    camera_ = &scene_->CreateObject("Main Camera").AddComponent<Camera>();
    camera_->gameObject().SetTag("MainCamera");
  }
  void TearDown() override {
    scene_.reset();
    backend_.reset();
    RenderQuality::scale = 1.0f;
    RenderSettings::Reset();
    Screen::width = 450;
    Screen::height = 800;
  }
  // Steps a frame, renders it and reads it back.
  Bitmap Render() {
    scene_->Frame(1.0f / 60.0f);
    scene_->GetService<RenderService>().Render(*backend_);
    Bitmap img;
    EXPECT_TRUE(backend_->ReadPixels(img));
    return img;
  }
  // Pixel at screen coordinates (origin bottom-left).
  static Color At(const Bitmap& img, int x, int y) { return img.At(x, img.height - 1 - y); }

  void Orthographic(float size) {
    camera_->orthographic = true;
    camera_->orthographicSize = size;
    camera_->transform().SetPosition({0, 0, -10});
  }

  const Color kTop = Color::FromRGBA8(40, 90, 200);
  const Color kBottom = Color::FromRGBA8(230, 200, 150);
  std::unique_ptr<OffscreenGl> gl_;
  std::unique_ptr<GlBackend> backend_;
  std::unique_ptr<Scene> scene_;
  Camera* camera_ = nullptr;
};

TEST_F(OffscreenRender, SkyGradientAndARedBoxWhereTheCameraLooks) {
  camera_->transform().SetPosition({0, 0, -6});
  auto& box = scene_->CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Shader::Lit, Color::Red()));
  box.transform().SetEulerAngles({20, 30, 0});

  const Bitmap img = Render();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  EXPECT_TRUE(Near(At(img, 2, kHeight - 1), kTop)) << "top of the sky";
  EXPECT_TRUE(Near(At(img, 2, 0), kBottom)) << "bottom of the sky";
  const Color centre = At(img, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 0.4f);
  EXPECT_LT(centre.g, 0.15f);
  EXPECT_LT(centre.b, 0.15f);
  // Left of the box (a unit box 6 units away spans about a fifth of the width) is sky again.
  EXPECT_FALSE(Near(At(img, 5, kHeight / 2), centre, 0.2f));
}

// Closed meshes leave out their back faces and are lit per face. Each shape is drawn, turned and
// scaled unevenly, as it is and in forms that change how its faces are wound but not where they are
// (a mirrored placement of its mirror image, its faces turned inside out) or that make it count as
// open (one face twice, so every face is drawn): every form gives the same picture.
TEST_F(OffscreenRender, ClosedMeshesLookTheSameHoweverTheirFacesAreWound) {
  const auto mirrored = [](const Mesh& m) {
    auto copy = m.Copy();
    for (Vec3& v : copy->vertices) v.x = -v.x;
    copy->Changed();
    return copy;
  };
  const auto insideOut = [](const Mesh& m) {
    auto copy = m.Copy();
    for (size_t i = 0; i < copy->indices.size(); i += 3) std::swap(copy->indices[i + 1], copy->indices[i + 2]);
    copy->Changed();
    return copy;
  };
  const auto open = [](const Mesh& m) {
    auto copy = m.Copy();
    copy->indices.insert(copy->indices.end(), m.indices.begin(), m.indices.begin() + 3);
    copy->Changed();
    return copy;
  };
  RibbonStyle style;
  style.startWidth = style.endWidth = 0.4f;
  const std::vector<Vec3> stroke = {{-0.8f, -0.6f, 0}, {0.2f, 0.1f, 0}, {0.9f, -0.2f, 0}, {0.5f, 0.8f, 0}};
  const std::shared_ptr<Mesh> shapes[] = {Mesh::Box(), Mesh::Sphere(), Mesh::Ribbon(stroke, style, {0, 0, -1}, 0.3f)};
  camera_->transform().SetPosition({0, 0, -4});
  auto& shape = scene_->CreateObject("Shape").AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Shader::Lit, Color(0.9f, 0.5f, 0.2f)));
  shape.transform().SetEulerAngles({25, 40, 10});
  for (bool ortho : {false, true}) {
    if (ortho) Orthographic(1.5f);
    for (const auto& mesh : shapes) {
      SCOPED_TRACE(::testing::Message() << (ortho ? "orthographic, " : "perspective, ") << mesh->triangleCount() << " triangles");
      const auto draw = [&](std::shared_ptr<Mesh> m, float xScale) {
        shape.mesh = std::move(m);
        shape.transform().SetLocalScale({1.2f * xScale, 0.8f, 1.0f});
        return Render();
      };
      const Bitmap plain = draw(mesh, 1.0f);
      const Bitmap forms[] = {draw(mirrored(*mesh), -1.0f), draw(insideOut(*mesh), 1.0f), draw(open(*mesh), 1.0f)};
      for (const Bitmap& form : forms) {
        int differing = 0;
        for (size_t i = 0; i < plain.pixels.size(); ++i) differing += std::abs(plain.pixels[i] - form.pixels[i]) > 2 ? 1 : 0;
        EXPECT_LE(differing, 8) << "of " << plain.pixels.size() << " channels";
      }
    }
  }
}

TEST_F(OffscreenRender, SharedMaterialRecoloursEveryUser) {
  Orthographic(5.0f);
  auto shared = Material::Create(Shader::Unlit, Color::Red());
  auto& left = scene_->CreateObject("L").AddComponent<MeshRenderer>(Mesh::Box(), shared);
  left.transform().SetPosition({-2, 0, 0});
  auto& right = scene_->CreateObject("R").AddComponent<MeshRenderer>(Mesh::Box(), shared);
  right.transform().SetPosition({2, 0, 0});
  shared->SetColor("_Color", Color::Green());

  const Bitmap img = Render();
  const float pxPerUnit = kHeight / 10.0f;
  const int y = kHeight / 2;
  EXPECT_TRUE(Near(At(img, static_cast<int>(kWidth / 2 - 2 * pxPerUnit), y), Color::Green()));
  EXPECT_TRUE(Near(At(img, static_cast<int>(kWidth / 2 + 2 * pxPerUnit), y), Color::Green()));
  EXPECT_EQ(backend_->lastDrawCalls(), 2) << "sky plus one instanced batch for both boxes";
}

// A see-through sheet standing for two layers of itself comes out as its colour blended twice over
// what lies behind; one layer is blended once.
TEST_F(OffscreenRender, ASheetOfTwoLayersIsItsColourBlendedTwice) {
  Orthographic(5.0f);
  const Bitmap behind = Render();
  const Color mist(0.9f, 0.7f, 0.6f, 0.4f);
  auto material = Material::Create(Shader::Unlit, mist);
  material->blend = BlendMode::Alpha;
  auto& sheet = scene_->CreateObject("Sheet").AddComponent<MeshRenderer>(Mesh::Plane({1.0f, 1.0f}), material);
  sheet.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // facing the camera
  sheet.transform().SetLocalScale({4.0f, 1.0f, 4.0f});
  const auto over = [&](const Color& back, int times) {
    Color c = back;
    for (int i = 0; i < times; ++i) c = Color(mist.r * mist.a + c.r * (1.0f - mist.a), mist.g * mist.a + c.g * (1.0f - mist.a),
                                              mist.b * mist.a + c.b * (1.0f - mist.a), c.a);
    return c;
  };
  for (const int layers : {1, 2}) {
    SCOPED_TRACE(layers);
    material->layers = layers;
    const Bitmap img = Render();
    for (const int y : {kHeight / 2 - 20, kHeight / 2, kHeight / 2 + 20}) {
      const Color got = At(img, kWidth / 2, y), back = At(behind, kWidth / 2, y);
      EXPECT_TRUE(Near(got, over(back, layers), 0.02f)) << "row " << y;
      EXPECT_FALSE(Near(got, over(back, 3 - layers), 0.02f)) << "row " << y;
    }
  }
}

TEST_F(OffscreenRender, LineRibbonHasItsWidthAndRoundCaps) {
  Orthographic(5.0f);  // 16 pixels per unit
  auto& line = scene_->CreateObject("Line").AddComponent<LineRenderer>();
  line.sharedMaterial = Material::Create(Shader::Unlit, Color::Black());
  line.SetWidth(1.0f);
  const Vec3 pts[] = {{-1, 0, 0}, {1, 0, 0}};
  line.SetPositions(pts);

  const Bitmap img = Render();
  int dark = 0;
  for (int y = 0; y < kHeight; ++y)
    if (At(img, kWidth / 2, y).r < 0.1f) ++dark;
  EXPECT_NEAR(dark, 16, 1);
  // The cap reaches half a width past the last point, and no further.
  const int endX = kWidth / 2 + 16;
  EXPECT_LT(At(img, endX + 6, kHeight / 2).r, 0.1f);
  EXPECT_GT(At(img, endX + 10, kHeight / 2).r, 0.3f);
}

TEST_F(OffscreenRender, MaskedSpriteShowsOnlyInsideItsMask) {
  Orthographic(5.0f);
  // Mask: left half opaque, right half clear.
  std::vector<uint8_t> px = {255, 255, 255, 255, 0, 0, 0, 0};
  auto maskTex = Texture::Create(2, 1, px, FilterMode::Point);
  auto& mask = scene_->CreateObject("Mask").AddComponent<SpriteMask>();
  mask.sprite = Sprite::Create(maskTex, Rect(0, 0, 2, 1), {0.5f, 0.5f}, 0.5f);  // 4 x 2 units
  auto& sprite = scene_->CreateObject("Sprite").AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite::FromPixels(1, 1, {255, 0, 0, 255}, 0.25f);  // 4 x 4 units
  sprite.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

  const Bitmap img = Render();
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_TRUE(Near(At(img, cx - 16, cy), Color::Red())) << "inside the mask";
  EXPECT_FALSE(Near(At(img, cx + 16, cy), Color::Red(), 0.2f)) << "clear part of the mask";
  EXPECT_FALSE(Near(At(img, cx - 16, cy + 24), Color::Red(), 0.2f)) << "above the mask";
}

// The shaders stay within GLSL ES 3.00: the same scene renders the same in an OpenGL ES context.
TEST_F(OffscreenRender, OpenGlEsContextRendersTheSameScene) {
  auto es = OffscreenGl::Create(true, OffscreenGl::Api::Es);
  if (!es) GTEST_SKIP() << "no OpenGL ES context on this machine";
  auto esBackend = GlBackend::Create(true, 0);
  ASSERT_TRUE(esBackend) << "the shaders must compile as GLSL ES 3.00";
  Orthographic(5.0f);
  scene_->CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Shader::Unlit, Color::Red()));
  auto& line = scene_->CreateObject("Line").AddComponent<LineRenderer>();
  const Vec3 pts[] = {{-2, 3, 0}, {2, 3, 0}};
  line.SetPositions(pts);
  line.SetWidth(0.5f);
  scene_->Frame(1.0f / 60.0f);
  scene_->GetService<RenderService>().Render(*esBackend);
  Bitmap img;
  ASSERT_TRUE(esBackend->ReadPixels(img));
  EXPECT_TRUE(Near(At(img, kWidth / 2, kHeight / 2), Color::Red()));
  EXPECT_TRUE(Near(At(img, kWidth / 2, kHeight / 2 + 48), Color::White()));
  EXPECT_TRUE(Near(At(img, 2, kHeight - 1), kTop));
  esBackend.reset();
  es.reset();
  gl_->MakeCurrent();
}

// A red sprite with a depth fade of 1 unit, 0.3 units in front of a blue wall that fills the
// lower half of the view; the upper half of the sprite is over the sky.
class DepthFadeRender : public OffscreenRender {
 protected:
  void SetUp() override {
    OffscreenRender::SetUp();
    if (IsSkipped()) return;
    auto& wall = scene_->CreateObject("Wall").AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Shader::Unlit, Color::Blue()));
    wall.transform().SetPosition({0, -3, 1});
    wall.transform().SetLocalScale({20, 6, 1});  // its front face at z 0.5
    auto& smoke = scene_->CreateObject("Smoke").AddComponent<SpriteRenderer>();
    smoke.sprite = Sprite::FromPixels(1, 1, {255, 0, 0, 255}, 0.25f);  // 4 x 4 units
    smoke.sharedMaterial = Material::Create(Shader::Sprite);
    smoke.sharedMaterial->blend = BlendMode::Alpha;
    smoke.sharedMaterial->depthFade = 1.0f;
    smoke.transform().SetPosition({0, 0, 0.2f});
    camera_->transform().SetPosition({0, 0, -10});
    camera_->orthographicSize = 5.0f;
  }
  // Over the wall the sprite keeps 0.3 of its colour, as far in front of the wall as it is over
  // the fade; over the sky it keeps it all.
  void ExpectFade(const Bitmap& img, bool faded) {
    const Color overWall = At(img, kWidth / 2, kHeight / 2 - 12), overSky = At(img, kWidth / 2, kHeight / 2 + 12);
    EXPECT_TRUE(Near(overSky, Color::Red()));
    EXPECT_TRUE(Near(overWall, faded ? Color(0.3f, 0.0f, 0.7f) : Color::Red(), 0.05f))
        << overWall.r << ", " << overWall.g << ", " << overWall.b;
  }
};

TEST_F(DepthFadeRender, ItemsFadeNearTheSurfaceBehindThemOnlyWhereTheCameraRendersItsDepth) {
  struct Case {
    const char* name;
    bool orthographic;
    int depthTextureMode;
  };
  for (const Case& c : {Case{"orthographic, depth", true, kDepthTextureDepth},
                        Case{"perspective, depth with other flags", false, kDepthTextureDepth | kDepthTextureMotionVectors},
                        Case{"perspective, no depth", false, kDepthTextureNone},
                        Case{"orthographic, other flags only", true, kDepthTextureDepthNormals}}) {
    SCOPED_TRACE(c.name);
    camera_->orthographic = c.orthographic;
    camera_->depthTextureMode = c.depthTextureMode;
    const bool depth = (c.depthTextureMode & kDepthTextureDepth) != 0;
    const Bitmap img = Render();
    EXPECT_EQ(backend_->lastDepthTextures(), depth ? 1 : 0);
    EXPECT_EQ(backend_->lastDrawCalls(), CountDrawCalls(scene_->GetService<RenderService>().lastFrame()));
    ExpectFade(img, depth);
  }
}

// The depth is copied only where fading items are: one off to a corner of the frame, on a fresh
// backend, fades as the centred one does.
TEST_F(DepthFadeRender, AnItemOffToOneSideFadesAsWell) {
  backend_ = GlBackend::Create(gl_->es(), 0);
  ASSERT_TRUE(backend_);
  camera_->orthographic = true;
  camera_->depthTextureMode = kDepthTextureDepth;
  scene_->Find("Smoke")->transform().SetPosition({-2.5f, -2.5f, 0.2f});
  const Bitmap img = Render();
  const float pxPerUnit = kHeight / 10.0f;
  const Color centre = At(img, static_cast<int>(kWidth / 2 - 2.5f * pxPerUnit), static_cast<int>(kHeight / 2 - 2.5f * pxPerUnit));
  EXPECT_TRUE(Near(centre, Color(0.3f, 0.0f, 0.7f), 0.05f)) << centre.r << ", " << centre.g << ", " << centre.b;
}

// The depth copy and its reading stay within OpenGL ES 3.0 (and so WebGL2).
TEST_F(DepthFadeRender, AnOpenGlEsContextFadesTheSame) {
  auto es = OffscreenGl::Create(true, OffscreenGl::Api::Es);
  if (!es) GTEST_SKIP() << "no OpenGL ES context on this machine";
  auto esBackend = GlBackend::Create(true, 4);
  ASSERT_TRUE(esBackend);
  camera_->orthographic = false;
  camera_->depthTextureMode = kDepthTextureDepth;
  scene_->Frame(1.0f / 60.0f);
  scene_->GetService<RenderService>().Render(*esBackend);
  Bitmap img;
  ASSERT_TRUE(esBackend->ReadPixels(img));
  EXPECT_EQ(esBackend->lastDepthTextures(), 1);
  ExpectFade(img, true);
  esBackend.reset();
  es.reset();
  gl_->MakeCurrent();
}

class QuadOverlay : public Overlay {
 public:
  void DrawOverlay(DrawList2D& list) override {
    list.PushClipRect(Rect(0, 0, 30, 200));
    list.AddQuad(Rect(10, 10, 40, 40), Color::Blue());
    list.PopClipRect();
  }
};

TEST_F(OffscreenRender, OverlayDrawsOverTheSceneInsideItsClip) {
  scene_->CreateObject("UI").AddComponent<QuadOverlay>();
  const Bitmap img = Render();
  EXPECT_TRUE(Near(At(img, 20, 20), Color::Blue()));
  EXPECT_FALSE(Near(At(img, 40, 20), Color::Blue(), 0.2f)) << "clipped away";
}

// The left half of the screen as a mask, and a blue quad over the whole screen inside it.
class MaskedQuadOverlay : public Overlay {
 public:
  void DrawOverlay(DrawList2D& list) override {
    list.BeginMask();
    list.AddQuad(Rect(0, 0, kWidth / 2, kHeight), Color::White());
    list.EndMask();
    list.AddQuad(Rect(0, 0, kWidth, kHeight), Color::Blue());
    list.PopMask();
  }
};

// The overlay's masks count from a clean stencil, also where the scene's sprite masks marked it.
TEST_F(OffscreenRender, OverlayMasksHoldOverTheSceneSpriteMasks) {
  Orthographic(5.0f);
  std::vector<uint8_t> px = {255, 255, 255, 255};
  auto& mask = scene_->CreateObject("Mask").AddComponent<SpriteMask>();
  mask.sprite = Sprite::Create(Texture::Create(1, 1, px, FilterMode::Point), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 0.25f);
  scene_->CreateObject("UI").AddComponent<MaskedQuadOverlay>();

  const Bitmap img = Render();
  const int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_TRUE(Near(At(img, cx - 16, cy), Color::Blue())) << "inside both masks";
  EXPECT_TRUE(Near(At(img, 10, 10), Color::Blue())) << "inside the overlay's mask alone";
  EXPECT_FALSE(Near(At(img, cx + 16, cy), Color::Blue(), 0.2f)) << "outside the overlay's mask";
}

// A camera that asks for its depth, on a frame with nothing that fades by it (a ride between
// battles): the depth texture is made, and the overlay and the see-through items still land on the
// frame. Each frame on a fresh backend, as a screenshot's only frame is.
TEST_F(DepthFadeRender, AFrameWithNothingFadingStillDrawsItsOverlayAndSeeThroughItems) {
  scene_->CreateObject("UI").AddComponent<QuadOverlay>();
  auto& glass = scene_->CreateObject("Glass").AddComponent<SpriteRenderer>();
  glass.sprite = Sprite::FromPixels(1, 1, {0, 255, 0, 255}, 0.25f);
  glass.sharedMaterial = Material::Create(Shader::Sprite);
  glass.sharedMaterial->blend = BlendMode::Alpha;
  glass.transform().SetPosition({0, 3, 0.2f});
  scene_->Find("Smoke")->SetActive(false);
  camera_->orthographic = true;
  camera_->depthTextureMode = kDepthTextureDepth;
  for (const float scale : {1.0f, 0.5f}) {
    RenderQuality::scale = scale;
    const int px = scale == 1.0f ? 1 : 2;  // screen pixels to frame pixels
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE((frame == 0 ? "the frame that makes the depth texture, scale " : "the next frame, scale ") +
                   std::to_string(scale));
      if (frame == 0) backend_ = GlBackend::Create(gl_->es(), 0);
      ASSERT_TRUE(backend_);
      const Bitmap img = Render();
      EXPECT_EQ(backend_->lastDepthTextures(), 1);
      EXPECT_TRUE(Near(At(img, 20 / px, 20 / px), Color::Blue())) << "overlay";
      EXPECT_TRUE(Near(At(img, kWidth / 2 / px, (kHeight / 2 + 3 * kHeight / 10) / px), Color::Green())) << "see-through sprite";
    }
  }
}

// At half scale the frame has half the pixels, and the overlay, laid out in screen pixels, lands
// on the same part of the picture with its clip.
TEST_F(OffscreenRender, RenderScaleDrawsFewerPixelsWithTheOverlayInPlace) {
  scene_->CreateObject("UI").AddComponent<QuadOverlay>();
  RenderQuality::scale = 0.5f;
  const Bitmap img = Render();
  EXPECT_EQ(img.width, kWidth / 2);
  EXPECT_EQ(img.height, kHeight / 2);
  EXPECT_TRUE(Near(At(img, 10, 10), Color::Blue()));
  EXPECT_FALSE(Near(At(img, 20, 10), Color::Blue(), 0.2f)) << "clipped away";
  EXPECT_TRUE(Near(At(img, 1, img.height - 1), kTop, 0.05f));
}

// A lost context (a phone app sent to the background) takes every GL object with it: a backend
// made in the new context uploads meshes, textures and shaders again and draws the same picture.
TEST_F(OffscreenRender, ContextLostAndRecreatedDrawsTheSamePicture) {
  Orthographic(5.0f);
  scene_->CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Shader::Lit, Color::Red()));
  auto& sprite = scene_->CreateObject("Sprite").AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite::FromPixels(1, 1, {0, 255, 0, 255}, 1.0f);
  sprite.transform().SetPosition({3, 3, 0});
  scene_->CreateObject("UI").AddComponent<QuadOverlay>();
  const Bitmap before = Render();

  backend_.reset();
  gl_.reset();
  gl_ = OffscreenGl::Create(true);
  ASSERT_TRUE(gl_);
  backend_ = GlBackend::Create(gl_->es(), 0);
  ASSERT_TRUE(backend_);
  const Bitmap after = Render();

  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  EXPECT_EQ(after.pixels, before.pixels);
  EXPECT_TRUE(Near(At(after, kWidth / 2, kHeight / 2), Color::Red(), 0.5f));
  EXPECT_TRUE(Near(At(after, 20, 20), Color::Blue()));
}

}  // namespace
}  // namespace eng

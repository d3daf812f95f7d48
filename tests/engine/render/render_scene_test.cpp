// The render service on the null backend: what a scene turns into (batches, materials, order).
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

// Builds small scenes, runs them for a frame and checks the data the render service leaves behind:
// instances, batches, see-through vertices and debug lines. SetUp() places one camera at z = -10,
// a test adds its objects, and Render() advances the scene, draws it to the null backend and hands
// back the camera pass. The clock and the debug lines are global, so SetUp() resets them, while
// Debug::shown is left to the test that turns it on. The returned pass belongs to the service's
// last frame, so tests read it before they render again.
class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Debug::ClearLines();
    scene.CreateObject("cam").AddComponent<Camera>().transform().SetPosition({0, 0, -10});
  }
  const CameraPass& Render() {
    scene.Frame(1.0f / 60.0f);
    scene.GetService<RenderService>().Render(backend);
    const FrameData& f = scene.GetService<RenderService>().lastFrame();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function must return a pass.
    EXPECT_EQ(f.passCount, 1);
    return f.passes[0];
  }
  MeshRenderer& Box(const std::shared_ptr<Material>& m, Vec3 at = Vec3(0.0f)) {
    auto& r = scene.CreateObject("box").AddComponent<MeshRenderer>(Mesh::Box(), m);
    r.transform().SetPosition(at);
    return r;
  }
  Scene scene;
  NullBackend backend;
};

TEST_F(RenderScene, SharedMaterialColoursEveryUserAndAnOwnCopyOnlyOne) {
  auto shared = Material::Create(Shader::Lit, Color::Red());
  MeshRenderer& a = Box(shared);
  MeshRenderer& b = Box(shared);
  shared->SetColor("_Color", Color::Blue());
  shared->SetColor("_HColor", Color::Yellow());
  const CameraPass& p1 = Render();
  ASSERT_EQ(p1.instances.size(), 2u);
  for (const MeshInstance& i : p1.instances) {
    EXPECT_EQ(i.color, Color::Blue().vec4());
    EXPECT_EQ(i.color2, Color::Yellow().vec4());
  }
  a.material().SetColor(Color::Green());  // a's own copy from now on
  EXPECT_NE(a.sharedMaterial, shared);
  EXPECT_EQ(b.sharedMaterial, shared);
  EXPECT_EQ(shared->color(), Color::Blue());
  const CameraPass& p2 = Render();
  // The two boxes now hold different materials, yet land in one batch because colour travels per
  // instance, not per batch.
  ASSERT_EQ(p2.opaque.size(), 1u) << "different colours still share one instanced batch";
  EXPECT_EQ(p2.opaque[0].instanceCount, 2u);
  // Handing a renderer a shared material again drops its copy.
  a.sharedMaterial = shared;
  // The call is made for its effect alone: asking for the own material replaces sharedMaterial
  // with a fresh copy.
  a.material();
  EXPECT_NE(a.sharedMaterial, shared);
}

TEST_F(RenderScene, OpaqueMeshesAreDrawnNearestFirst) {
  auto lit = Material::Create(Shader::Lit, Color::Red());
  // Added out of order on purpose. From the camera at z = -10 the boxes are 30, 15 and 22 away and
  // the ball 11, so creation order cannot pass for sorted order.
  for (float z : {20.0f, 5.0f, 12.0f}) Box(lit, {0, 0, z});
  scene.CreateObject("ball").AddComponent<MeshRenderer>(Mesh::Sphere(), lit).transform().SetPosition({0, 0, 1});
  const CameraPass& p = Render();
  ASSERT_EQ(p.opaque.size(), 2u);
  EXPECT_EQ(p.opaque[0].instanceCount, 1u) << "the ball is nearer than every box";
  const MeshBatch& boxes = p.opaque[1];
  ASSERT_EQ(boxes.instanceCount, 3u);
  std::vector<float> zs;
  // A batch owns a run of the pass's instance list starting at firstInstance, and column 3 of a
  // model matrix is its translation.
  for (uint32_t i = 0; i < boxes.instanceCount; ++i) zs.push_back(p.instances[boxes.firstInstance + i].model[3].z);
  EXPECT_EQ(zs, (std::vector<float>{5.0f, 12.0f, 20.0f}));
}

TEST_F(RenderScene, PropertyNamesMapToTheColoursTheShadersRead) {
  Material sky(Shader::Gradient);
  sky.SetColor("_Color1", Color::Red());
  sky.SetColor("_Color2", Color::Green());
  EXPECT_EQ(sky.GetColor(Material::kColor1), Color::Red());
  EXPECT_EQ(sky.GetColor(Material::PropertyToID("_Color2")), Color::Green());
  EXPECT_TRUE(sky.HasProperty("_Color1"));
  // A name the material does not carry reads as absent until a Set call adds it, as the next lines
  // do.
  EXPECT_FALSE(sky.HasProperty("_Glow"));
  sky.SetFloat("_Glow", 0.5f);
  EXPECT_TRUE(sky.HasProperty("_Glow"));
  EXPECT_FLOAT_EQ(sky.GetFloat("_Glow"), 0.5f);
  sky.SetColor("_Tint", Color::Blue());
  EXPECT_EQ(sky.Clone()->GetColor("_Tint"), Color::Blue());
}

TEST_F(RenderScene, AHeavyBattleIsAFewDrawCalls) {
  auto body = Material::Create(Shader::Lit, Color::Red());
  // Odd boxes share one material and even ones get their own, 180 extra materials in all, so
  // merging cannot depend on sharing. They fill a grid of 20 columns by 18 rows: box 359 sits at
  // column 19, row 17.
  for (int i = 0; i < 360; ++i) {
    Box(i % 2 ? body : Material::Create(Shader::Lit, Color(0.1f * static_cast<float>(i % 7), 0.5f, 0.5f)),
        {static_cast<float>(i % 20), static_cast<float>(i / 20), 20.0f});
  }
  for (int i = 0; i < 200; ++i)
    scene.CreateObject("shot").AddComponent<MeshRenderer>(Mesh::Sphere(), body);
  Render();
  EXPECT_LE(backend.lastDrawCalls(), 4) << "sky, one batch of boxes, one of spheres";
}

TEST_F(RenderScene, DisabledAndInactiveRenderersAreLeftOut) {
  auto m = Material::Create();
  MeshRenderer& a = Box(m);
  MeshRenderer& b = Box(m);
  Box(m);
  a.SetEnabled(false);
  b.gameObject().SetActive(false);
  // Three boxes, one with its component disabled and one with its whole object inactive, leave
  // one. Enabling the first again and destroying the second then gives two.
  EXPECT_EQ(Render().instances.size(), 1u);
  a.SetEnabled(true);
  scene.Destroy(b.gameObject());
  EXPECT_EQ(Render().instances.size(), 2u);
}

TEST_F(RenderScene, SeeThroughItemsDrawBySortingOrderThenFarToNear) {
  auto sprite = Sprite::FromPixels(1, 1, {255, 255, 255, 255});
  const auto add = [&](float z, int order) {
    auto& s = scene.CreateObject("s").AddComponent<SpriteRenderer>();
    s.sprite = sprite;
    s.sortingOrder = order;
    // Red carries z / 10, which lets the check below tell from vertex colours which sprite was
    // drawn when.
    s.color = Color(z / 10.0f, static_cast<float>(order), 0.0f);
    s.transform().SetPosition({0, 0, z});
  };
  add(1.0f, 0);
  add(5.0f, 0);
  add(3.0f, 1);
  add(9.0f, -1);
  const CameraPass& p = Render();
  ASSERT_EQ(p.seeThrough.size(), 1u) << "neighbours with the same state merge";
  std::vector<float> reds;
  // A sprite is two triangles, six indices, so a step of 6 reads one vertex per sprite in draw
  // order.
  for (size_t i = 0; i < p.dynamicIndices.size(); i += 6) reds.push_back(p.dynamicVertices[p.dynamicIndices[i]].color.x);
  // Order -1 comes first (z 9), then order 0 from far to near (z 5, z 1), then order 1 (z 3),
  // although z 3 lies farther away than z 1.
  EXPECT_EQ(reds, (std::vector<float>{0.9f, 0.5f, 0.1f, 0.3f}));
}

TEST_F(RenderScene, LocalSpaceLinesFollowTheirObject) {
  auto& line = scene.CreateObject("stroke").AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  const Vec3 pts[] = {{0, 0, 0}, {1, 0, 0}};
  line.SetPositions(pts);
  line.transform().SetPosition({5, 0, 0});
  const CameraPass& p = Render();
  ASSERT_FALSE(p.dynamicVertices.empty());
  // Points at x 0 and 1 on an object at x 5 belong at 5 and 6. Taken as world positions they would
  // start near 0 and fail the bound.
  for (const DynamicVertex& v : p.dynamicVertices) EXPECT_GE(v.position.x, 4.9f);
  line.SetPosition(7, {0, 0, 0});  // outside the points: ignored
  EXPECT_EQ(line.positionCount(), 2);
}

// Draws two debug lines in its first frame: one for that frame only, one for 0.05 s.
class DrawsOnce : public Behaviour {
 public:
  void Update() override {
    // Later frames must add nothing, so that the counts in the tests show only how long the first
    // two lines last.
    if (done_) return;
    done_ = true;
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Red());
    Debug::DrawLine({0, 0, 0}, {0, 1, 0}, Color::Green(), 0.05f);
  }

 private:
  bool done_ = false;
};

TEST_F(RenderScene, DebugLinesLastTheirDuration) {
  Debug::shown = true;
  scene.CreateObject("debug").AddComponent<DrawsOnce>();
  // Two vertices per line: 4 means both lines, 2 means only the timed one.
  EXPECT_EQ(Render().debugLines.size(), 4u);
  EXPECT_EQ(Render().debugLines.size(), 2u) << "the zero-length one went with its frame";
  // The check after this loop is the sixth frame, five steps of 1/60 s (about 0.083 s) after the
  // lines were drawn and so well past 0.05 s.
  for (int i = 0; i < 3; ++i) Render();
  EXPECT_TRUE(Render().debugLines.empty());
  // SetUp() does not reset this flag, and the next test relies on it being off.
  Debug::shown = false;
}

TEST_F(RenderScene, DebugLinesStayOutOfFramesUnlessShown) {
  scene.CreateObject("debug").AddComponent<DrawsOnce>();
  EXPECT_TRUE(Render().debugLines.empty());
}

// Meshes wholly outside the camera's view are left out of the frame; anything that shows even a
// corner, however its centre lies, is drawn.
TEST_F(RenderScene, CullingLeavesOutOnlyWhatCannotBeSeen) {
  struct Case {
    const char* what;
    Vec3 viewport;  // where the box's centre is: viewport x, y and distance ahead
    Vec3 scale;
    Quat rotation;
    bool drawn;
  };
  const Quat none = IdentityQuat();
  // Viewport x and y run from 0 to 1 across the view, so -0.02 puts a centre just outside while
  // part of the box still shows. Testing centres alone would wrongly drop such boxes.
  const Case cases[] = {
      {"in the middle", {0.5f, 0.5f, 10}, Vec3(1), none, true},
      {"centre just past the left edge", {-0.02f, 0.5f, 10}, Vec3(1), none, true},
      {"centre just past a top corner", {1.02f, 1.02f, 10}, Vec3(1), none, true},
      {"a long beam whose centre is well to the side", {-0.8f, 0.5f, 10}, {30, 0.2f, 0.2f}, none, true},
      {"a turned beam reaching in from below", {0.5f, -0.6f, 10}, {0.2f, 0.2f, 30}, Euler(70, 0, 0), true},
      {"straddling the near plane", {0.5f, 0.5f, 0.0f}, Vec3(1), none, true},
      {"far to the side", {-3.0f, 0.5f, 10}, Vec3(1), none, false},
      {"behind the camera", {0.5f, 0.5f, -5}, Vec3(1), none, false},
      {"past the far plane", {0.5f, 0.5f, 5000}, Vec3(1), none, false},
  };
  Camera& camera = *Camera::allCameras().front();
  std::vector<MeshRenderer*> boxes;
  for (const Case& c : cases) {
    MeshRenderer& b = Box(Material::Create(Shader::Lit), camera.ViewportToWorldPoint(c.viewport));
    b.transform().SetLocalScale(c.scale);
    b.transform().SetRotation(c.rotation);
    // Boxes start inactive and the loop below wakes one at a time, so an instance count of 1 or 0
    // speaks for that case alone.
    b.gameObject().SetActive(false);
    boxes.push_back(&b);
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->gameObject().SetActive(true);
    EXPECT_EQ(Render().instances.size(), cases[i].drawn ? 1u : 0u) << cases[i].what;
    boxes[i]->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace eng

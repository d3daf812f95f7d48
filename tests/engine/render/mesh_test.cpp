// Procedural meshes: sizes of the unit shapes, sharing, and meshes built from lines.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"

namespace eng {
namespace {

// Compares axis by axis, and a failure prints the axis: 0 is x, 1 is y, 2 is z.
void ExpectBounds(const Mesh& m, Vec3 lo, Vec3 hi) {
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(m.boundsMin()[a], lo[a], 1e-4f) << a;
    EXPECT_NEAR(m.boundsMax()[a], hi[a], 1e-4f) << a;
  }
}

// An empty index list counts as invalid too, so a shape that comes out with no triangles fails
// instead of passing unnoticed.
bool IndicesValid(const Mesh& m) {
  if (m.indices.size() % 3 != 0 || m.indices.empty()) return false;
  for (uint32_t i : m.indices)
    if (i >= m.vertices.size()) return false;
  return true;
}

TEST(Mesh, UnitShapesHaveTheirUsualSizesAndAreShared) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    Vec3 lo, hi;
  };
  const Case cases[] = {
      {Mesh::Box(), Vec3(-0.5f), Vec3(0.5f)},
      {Mesh::Sphere(), Vec3(-0.5f), Vec3(0.5f)},
      {Mesh::Capsule(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {Mesh::Cylinder(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {Mesh::Plane(), {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
      {Mesh::Disc(), {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    ExpectBounds(*c.mesh, c.lo, c.hi);
    EXPECT_TRUE(IndicesValid(*c.mesh));
  }
  // These compare shared pointers, so they test for the same object and not for equal geometry;
  // that is why a copy of the box differs from the box.
  EXPECT_EQ(Mesh::Box(), Mesh::Box()) << "same arguments, same mesh: they batch";
  EXPECT_NE(Mesh::Box(), Mesh::Box(Vec3(2.0f)));
  EXPECT_NE(Mesh::Box()->Copy(), Mesh::Box());
  // The disc is one layer: every face turns up, none covers another.
  const auto disc = Mesh::Disc(0.5f, 20);
  // A second layer facing down would double this to 40.
  EXPECT_EQ(disc->triangleCount(), 20);
  for (size_t i = 0; i < disc->indices.size(); i += 3) {
    const Vec3 &a = disc->vertices[disc->indices[i]], &b = disc->vertices[disc->indices[i + 1]], &c = disc->vertices[disc->indices[i + 2]];
    // The cross product points up when a, b, c are wound to face up. Being strictly above zero
    // also rules out triangles without area.
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << i / 3;
  }
}

TEST(Mesh, TubeAndRibbonFollowTheirLine) {
  const std::vector<Vec3> line = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  const auto tube = Mesh::Tube(line, 0.25f, 8);
  EXPECT_TRUE(IndicesValid(*tube));
  // Every ring vertex lies on the tube's surface around the line, and the ends are cut square.
  for (const Vec3& v : tube->vertices) {
    // The first leg runs along the x axis, so the distance from that axis is the length of (y, z).
    // From x = 1.75 on, the bend and the second leg take over, where that distance means nothing,
    // and the factor turns it into 0.
    const float toFirst = glm::length(Vec2(v.y, v.z)) * (v.x < 2.0f - 0.25f ? 1.0f : 0.0f);
    EXPECT_LE(toFirst, 0.25f + 1e-4f);
  }
  // Square ends stop at the end points: a rounded start would reach x = -0.25, and a rounded
  // finish y = 2.25.
  EXPECT_NEAR(tube->boundsMin().x, 0.0f, 1e-4f);
  EXPECT_NEAR(tube->boundsMax().y, 2.0f, 1e-4f);
  EXPECT_NEAR(tube->boundsMax().z, 0.25f, 1e-4f);
  RibbonStyle style;
  // Only the widths are set, so the cap checked below relies on the style's default: half of 0.5
  // puts it at x = -0.25.
  style.startWidth = style.endWidth = 0.5f;
  const auto flat = Mesh::Ribbon(line, style, {0, 0, -1});
  const auto slab = Mesh::Ribbon(line, style, {0, 0, -1}, 0.2f);
  EXPECT_TRUE(IndicesValid(*flat));
  EXPECT_NEAR(flat->boundsMax().z - flat->boundsMin().z, 0.0f, 1e-5f);
  EXPECT_NEAR(slab->boundsMax().z - slab->boundsMin().z, 0.2f, 1e-5f);
  EXPECT_NEAR(slab->boundsMin().x, -0.25f, 1e-4f) << "round cap before the first point";
  // A single point gives no direction to follow, and the result is an empty mesh, not a null one.
  EXPECT_TRUE(Mesh::Tube(std::vector<Vec3>{{1, 1, 1}}, 0.2f)->indices.empty());
}

TEST(Mesh, TrianglesNamingMissingVerticesAreDropped) {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2, 0, 1, 9, 2};
  // Changed has to follow direct edits of the arrays, and it trims the index list itself: 0 1 9
  // names a fourth vertex that does not exist, and the last 2 is left without a triangle.
  m.Changed();
  EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(Sprite, RectIsClampedIntoItsTextureAndGivesItsUvs) {
  auto tex = Texture::Create(4, 2, std::vector<uint8_t>(32, 255));
  // The rect asks for x from 2 to 6 in a texture 4 wide, so 2 to 4 remains. That is the right
  // half, hence u from 0.5 with width 0.5, and 2 pixels at 2 per unit make 1 unit.
  const Sprite s(tex, Rect(2, 0, 4, 2), {0.5f, 0.5f}, 2.0f);
  EXPECT_EQ(s.rect(), Rect(2, 0, 2, 2));
  EXPECT_EQ(s.uvRect(), Rect(0.5f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(s.worldSize(), Vec2(1.0f, 1.0f));
  // A pixel buffer of the wrong size shows up magenta instead of reading out of range.
  auto bad = Texture::Create(2, 2, std::vector<uint8_t>(3, 0));
  EXPECT_EQ(bad->GetPixel(1, 1), Color::FromRGBA8(255, 0, 255));
  // Reading outside the picture gives clear, which keeps it distinct from the magenta of a bad
  // buffer.
  EXPECT_EQ(bad->GetPixel(5, 0), Color::Clear());
  EXPECT_EQ(Texture::Load("/no/such/picture.png"), nullptr);
}

}  // namespace
}  // namespace eng

/*
 * Records quads, clips and masks into a DrawList2D and checks the commands that come out, with no
 * graphics context involved. Each quad adds indices to one shared index array, and a command
 * covers a run of that array drawn with one texture, clip and stencil level. Clip and mask calls
 * work as stacks, so the order of pushes, quads and pops decides which state a quad is recorded
 * with. Batch then rewrites the finished list in place, and its result is compared with what was
 * read before the call.
 */
#include "engine/render/draw_list_2d.h"

#include <gtest/gtest.h>

#include <functional>

namespace eng {
namespace {

using Kind = DrawCommand2D::Kind;

TEST(DrawList2D, QuadsWithTheSameStateShareOneCommand) {
  DrawList2D list;
  const auto tex = Texture::Create(2, 2, std::vector<uint8_t>(16, 255));
  list.AddQuad(Rect(0, 0, 10, 10), Color::Red());
  // Passing the white texture must match passing no texture, as in the quad before; otherwise
  // these two would not share a command. Two quads of six indices give the 12 below, and the
  // textured quad starts at index 12.
  list.AddQuad(Rect(10, 0, 10, 10), Color::Blue(), Texture::White().get());  // plain colour is white
  list.AddQuad(Rect(0, 10, 10, 10), Color::White(), tex.get());
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[0].indexCount, 12u);
  EXPECT_EQ(list.commands()[1].texture, tex.get());
  EXPECT_EQ(list.commands()[1].firstIndex, 12u);
  EXPECT_EQ(list.visibleTriangleCount(), 6);
}

TEST(DrawList2D, ClipRectsNestByIntersection) {
  DrawList2D list;
  list.PushClipRect(Rect(0, 0, 100, 100));
  list.PushClipRect(Rect(50, 50, 100, 100));
  // The clips run from 0 to 100 and from 50 to 150, so 50 to 100 is left on each axis. This quad
  // lies wholly outside that, yet it still gets a command, because clipping is recorded here and
  // not applied.
  list.AddQuad(Rect(0, 0, 10, 10), Color::Red());
  list.PopClipRect();
  list.AddQuad(Rect(0, 0, 10, 10), Color::Red());
  list.PopClipRect();
  list.PopClipRect();  // one pop too many is harmless
  list.AddQuad(Rect(0, 0, 10, 10), Color::Red());
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_EQ(list.commands()[0].clip, Rect(50, 50, 50, 50));
  EXPECT_EQ(list.commands()[1].clip, Rect(0, 0, 100, 100));
  EXPECT_FALSE(list.commands()[2].clipped);
}

TEST(DrawList2D, NestedMasksRaiseAndLowerTheStencilLevel) {
  DrawList2D list;
  list.BeginMask();
  list.AddQuad(Rect(0, 0, 50, 50), Color::White());
  list.EndMask();
  list.AddQuad(Rect(0, 0, 100, 100), Color::Red());
  list.BeginMask();
  list.AddQuad(Rect(10, 10, 20, 20), Color::White());
  list.EndMask();
  list.AddQuad(Rect(0, 0, 100, 100), Color::Green());
  list.PopMask();
  list.AddQuad(Rect(0, 0, 100, 100), Color::Blue());
  list.PopMask();
  list.AddQuad(Rect(0, 0, 100, 100), Color::Black());

  struct Expect {
    Kind kind;
    int level;
  };
  // A mask write carries the level it creates, while an erase carries the level that remains after
  // it. Popping the inner mask therefore erases at 1 and popping the outer one at 0, each matching
  // the draw that follows.
  const Expect expected[] = {{Kind::MaskWrite, 1}, {Kind::Draw, 1},      {Kind::MaskWrite, 2}, {Kind::Draw, 2},
                             {Kind::MaskErase, 1}, {Kind::Draw, 1},      {Kind::MaskErase, 0}, {Kind::Draw, 0}};
  ASSERT_EQ(list.commands().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(list.commands()[i].kind, expected[i].kind) << i;
    EXPECT_EQ(list.commands()[i].stencilLevel, expected[i].level) << i;
  }
  // An erase redraws the shape that wrote the mask.
  EXPECT_EQ(list.commands()[4].firstIndex, list.commands()[2].firstIndex);
  // Only the four Draw quads count, at two triangles each; the writes and erases add none.
  EXPECT_EQ(list.visibleTriangleCount(), 8);
  EXPECT_EQ(list.maskDepth(), 0);
}

TEST(DrawList2D, OutOfRangeIndicesDropOnlyTheirTriangle) {
  DrawList2D list;
  const Vertex2D v[3] = {{{0, 0}, {0, 0}, Color::White()}, {{1, 0}, {1, 0}, Color::White()}, {{0, 1}, {0, 1}, Color::White()}};
  // Read in threes: 0 1 2 is kept, 0 1 7 goes because there are only three vertices, and the
  // trailing 2 1 is not a whole triangle.
  const uint32_t idx[] = {0, 1, 2, 0, 1, 7, 2, 1};
  list.AddTriangles(v, idx);
  EXPECT_EQ(list.indices().size(), 3u);
  EXPECT_EQ(list.visibleTriangleCount(), 1);
}

// Batching merges a draw into an earlier one of the same state only past draws that reach none of
// its pixels, and never across a mask.
TEST(DrawList2D, BatchingMergesOnlyPastDrawsThatDoNotOverlap) {
  const auto a = Texture::Create(2, 2, std::vector<uint8_t>(16, 255));
  const auto b = Texture::Create(2, 2, std::vector<uint8_t>(16, 128));
  const Rect left(0, 0, 10, 10), right(40, 0, 10, 10);
  // a on the left, b in between, a on the right: only b's place and state decide.
  const auto threeQuads = [&](DrawList2D& l, Rect between, bool clipFirst) {
    // The clip covers all the quads and hides nothing, so it is the difference in state alone that
    // keeps the third quad from joining the first.
    if (clipFirst) l.PushClipRect(Rect(0, 0, 100, 100));
    l.AddQuad(left, Color::Red(), a.get());
    if (clipFirst) l.PopClipRect();
    l.AddQuad(between, Color::Red(), b.get());
    l.AddQuad(right, Color::Red(), a.get());
  };
  struct Case {
    const char* name;
    std::function<void(DrawList2D&)> draw;
    std::vector<int> textures;  // per command after batching: 0 is a, 1 is b, 2 is anything else
  };
  const Case cases[] = {
      {"apart: the third joins the first", [&](DrawList2D& l) { threeQuads(l, Rect(20, 0, 10, 10), false); }, {0, 1}},
      {"the draw between overlaps the third", [&](DrawList2D& l) { threeQuads(l, Rect(35, 0, 10, 10), false); }, {0, 1, 0}},
      {"touching edges count as overlapping", [&](DrawList2D& l) { threeQuads(l, Rect(30, 0, 10, 10), false); }, {0, 1, 0}},
      {"a clip makes another state", [&](DrawList2D& l) { threeQuads(l, Rect(20, 0, 10, 10), true); }, {0, 1, 0}},
      {"nothing moves across a mask",
       [&](DrawList2D& l) {
         // All the quads with a lie apart from each other, so overlap is no obstacle here; the
         // mask write and erase between them must keep them separate.
         l.AddQuad(left, Color::Red(), a.get());
         l.BeginMask();
         l.AddQuad(Rect(20, 0, 10, 10), Color::White());
         l.EndMask();
         l.AddQuad(Rect(20, 0, 10, 10), Color::Red(), a.get());
         l.PopMask();
         l.AddQuad(right, Color::Red(), a.get());
       },
       {0, 2, 0, 2, 0}},
      {"inside one mask, draws of a level merge",
       [&](DrawList2D& l) {
         l.BeginMask();
         l.AddQuad(Rect(0, 0, 100, 100), Color::White());
         l.EndMask();
         threeQuads(l, Rect(20, 0, 10, 10), false);
         l.PopMask();
       },
       {2, 0, 1, 2}},
  };
  // The corners drawn with a, in drawing order.
  const auto drawnWithA = [&](const DrawList2D& l) {
    // Positions are looked up through the indices, so the result does not depend on where Batch
    // puts a command's run in the index array, only on what is drawn and in which order.
    std::vector<Vec2> corners;
    for (const DrawCommand2D& cmd : l.commands())
      if (cmd.texture == a.get())
        for (uint32_t i = 0; i < cmd.indexCount; ++i) corners.push_back(l.vertices()[l.indices()[cmd.firstIndex + i]].position);
    return corners;
  };
  for (const Case& c : cases) {
    DrawList2D list;
    c.draw(list);
    // Count and corners have to be taken before Batch, which changes this same list.
    const int triangles = list.visibleTriangleCount();
    const std::vector<Vec2> before = drawnWithA(list);
    list.Batch();
    std::vector<int> textures;
    for (const DrawCommand2D& cmd : list.commands())
      textures.push_back(cmd.texture == a.get() ? 0 : cmd.texture == b.get() ? 1 : 2);
    EXPECT_EQ(textures, c.textures) << c.name;
    EXPECT_EQ(list.visibleTriangleCount(), triangles) << c.name;
    EXPECT_EQ(drawnWithA(list), before) << c.name << ": the same triangles, in their order";
  }
}

}  // namespace
}  // namespace eng

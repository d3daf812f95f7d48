// DrawList2D: what the screen overlays (the UI) draw after the 3D pass, in screen pixels with the
// origin at the bottom-left (the same space as pointer positions). Triangles carry a colour, a
// texture and texture coordinates; a clip rectangle and nested stencil masks restrict them.
// Backend-independent: the GL backend draws it, the null backend keeps it for tests.
//
//   list.AddQuad(rect, colour);                        // untextured
//   list.AddQuad(rect, colour, texture, uv);           // textured
//   list.PushClipRect(r); ... list.PopClipRect();
//   list.BeginMask(); <mask shape> list.EndMask(); <content drawn only inside> list.PopMask();
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace eng {

struct Vertex2D {
  Vec2 position;  // screen pixels
  Vec2 uv;
  Color color;
};

// One run of triangles that share texture, clip and stencil state.
struct DrawCommand2D {
  enum class Kind {
    Draw,       // visible triangles, drawn where the stencil equals stencilLevel
    MaskWrite,  // invisible: raises the stencil from stencilLevel - 1 to stencilLevel
    MaskErase,  // invisible: lowers the stencil from stencilLevel + 1 back to stencilLevel
  };
  Kind kind = Kind::Draw;
  const Texture* texture = nullptr;  // the white texture for plain colour
  Rect clip;                         // in screen pixels
  bool clipped = false;
  int stencilLevel = 0;  // number of masks the triangles are inside
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList2D {
 public:
  void Clear();

  // Corners in order: bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const Vertex2D (&corners)[4], const Texture* texture = nullptr);
  void AddQuad(const Rect& rect, const Color& color, const Texture* texture = nullptr,
               const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));
  void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Texture* texture = nullptr);
  // Indexed triangles; indices refer to `vertices`.
  void AddTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                    const Texture* texture = nullptr);

  // The clip rectangle intersects the one already pushed; Pop restores it.
  void PushClipRect(const Rect& rect);
  void PopClipRect();

  // Triangles added between BeginMask and EndMask shape a mask (textured shapes mask where their
  // alpha is above one half); everything drawn after EndMask until the matching PopMask shows only
  // inside it and inside every enclosing mask. PopMask erases the shape again.
  void BeginMask();
  void EndMask();
  void PopMask();
  // Pops every clip rectangle and mask still open (an overlay that forgot to close them).
  void CloseOpenScopes();
  // Merges each draw into an earlier one of the same texture, clip and stencil level when nothing
  // drawn between them reaches the same pixels, so every overlap keeps its order and the picture
  // stays the same with fewer draws and texture changes. Mask shapes and erases stay in place and
  // nothing moves across them. Call once the list is complete.
  void Batch();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand2D>& commands() const { return commands_; }
  int maskDepth() const { return static_cast<int>(masks_.size()); }
  // Visible triangles drawn so far (mask shapes excluded).
  int visibleTriangleCount() const;

 private:
  struct OpenMask {
    size_t firstCommand;  // mask shape commands start here
    size_t endCommand;    // and end here (set by EndMask)
  };
  struct Batched {
    size_t first, last;  // commands merged into this draw, linked through next_
    Rect bounds;         // screen pixels their triangles may reach
    bool drawn;          // whether they have any triangles (else bounds means nothing)
  };
  DrawCommand2D::Kind currentKind() const;
  DrawCommand2D& CommandFor(const Texture* texture);
  Rect BoundsOf(const DrawCommand2D& c) const;

  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
  std::vector<Rect> clips_;
  std::vector<OpenMask> masks_;
  bool shaping_ = false;
  // Batch's scratch, kept between frames.
  std::vector<Batched> batched_;
  std::vector<size_t> next_;
  std::vector<uint32_t> batchedIndices_;
  std::vector<DrawCommand2D> batchedCommands_;
};

}  // namespace eng

#include "engine/render/gl/gl_backend.h"

// OpenGL ES 3.0 alone, which desktop OpenGL 3.3 also offers: what compiles here runs on phones.
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl/gl_shaders.h"

namespace eng {

namespace {

// Handles of uploaded resources; they free their GL object only while the backend that made them
// (and so its context) is alive.
struct GlTexture : GpuHandle {
  GLuint id = 0;
  // Shared with the backend's Impl, whose Release sets it to false. The destructor reads it
  // without a null check, so it must be filled in as soon as the handle is made.
  std::shared_ptr<bool> alive;
  ~GlTexture() override {
    if (*alive) glDeleteTextures(1, &id);
  }
};

// A mesh as the GPU draws it: every triangle ends on a vertex of its own that carries the face's
// normal (the vertex the flat colour is taken from), so most vertices are shared and only as many
// are added as the faces need. Triangles with two corners at one point (the ring of points at a
// sphere's pole) cover no pixel and are left out: each still costs the rasteriser its setup.
struct GpuVertex {
  Vec3 position;
  Vec3 normal;
};

void BuildGpuMesh(const Mesh& m, std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices) {
  vertices.clear();
  indices.clear();
  for (const Vec3& p : m.vertices) vertices.push_back({p, Vec3(0.0f)});
  std::vector<bool> claimed(m.vertices.size(), false);
  // Corners this close, a millionth of the mesh's size, meet at any size it is drawn.
  const Vec3 extent = m.boundsMax() - m.boundsMin();
  const float apart = std::max({extent.x, extent.y, extent.z}) * 1e-6f;
  const auto meet = [&](uint32_t i, uint32_t j) { return glm::length(m.vertices[i] - m.vertices[j]) <= apart; };
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    if (meet(a, b) || meet(b, c) || meet(c, a)) continue;
    const Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    const float len = glm::length(n);
    // Turning the triangle round keeps its winding.
    if (claimed[c]) {
      if (!claimed[a]) {
        const uint32_t first = a;
        a = b;
        b = c;
        c = first;
      } else if (!claimed[b]) {
        const uint32_t last = c;
        c = b;
        b = a;
        a = last;
      } else {
        vertices.push_back({m.vertices[c], Vec3(0.0f)});
        claimed.push_back(false);
        c = static_cast<uint32_t>(vertices.size() - 1);
      }
    }
    claimed[c] = true;
    vertices[c].normal = len > 0.0f ? n / len : Vec3(0.0f);
    indices.insert(indices.end(), {a, b, c});
  }
}

// Whether only the outside of a mesh can ever be seen from outside it, so its back faces need no
// drawing. A mesh may be several pieces (triangles joined through shared vertices), overlapping
// or not; each must be closed, every edge walked once each way, and all must turn alike: +1 when
// their faces turn counter-clockwise seen from outside, -1 when clockwise, 0 otherwise (an open or
// tangled surface, drawn from both sides). Within a piece, vertices a hundred-thousandth of the
// mesh's size apart count as one, as the ring of points at a sphere's pole does.
int ClosedFacing(const Mesh& m) {
  const size_t count = m.vertices.size();
  std::vector<uint32_t> piece(count);
  for (size_t i = 0; i < count; ++i) piece[i] = static_cast<uint32_t>(i);
  const auto root = [&](uint32_t v) {
    while (piece[v] != v) v = piece[v] = piece[piece[v]];
    return v;
  };
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (size_t e = 1; e < 3; ++e) piece[root(m.indices[t + e])] = root(m.indices[t]);

  const Vec3 extent = m.boundsMax() - m.boundsMin();
  const float cell = std::max({extent.x, extent.y, extent.z, 1e-6f}) * 1e-5f;
  std::map<std::tuple<long, long, long>, uint32_t> ids;
  std::vector<uint32_t> id(count);
  for (size_t i = 0; i < count; ++i) {
    const Vec3 q = glm::round((m.vertices[i] - m.boundsMin()) / cell);
    const auto key = std::make_tuple(std::lround(q.x), std::lround(q.y), std::lround(q.z));
    id[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
  }
  std::map<std::tuple<uint32_t, uint32_t, uint32_t>, int> edges;  // piece, from, to
  std::map<uint32_t, double> volumes;                              // six times each piece's
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t corner[3] = {id[m.indices[t]], id[m.indices[t + 1]], id[m.indices[t + 2]]};
    if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2]) continue;  // no area
    const uint32_t p = root(m.indices[t]);
    for (int e = 0; e < 3; ++e)
      if (++edges[{p, corner[e], corner[(e + 1) % 3]}] > 1) return 0;
    const Vec3 &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    volumes[p] += static_cast<double>(glm::dot(a - m.boundsMin(), glm::cross(b - m.boundsMin(), c - m.boundsMin())));
  }
  for (const auto& [edge, n] : edges)
    if (!edges.contains({std::get<0>(edge), std::get<2>(edge), std::get<1>(edge)})) return 0;
  int facing = 0;
  for (const auto& [p, volume] : volumes) {
    const int turn = volume > 0.0 ? 1 : volume < 0.0 ? -1 : 0;
    if (turn == 0 || (facing != 0 && turn != facing)) return 0;
    facing = turn;
  }
  return facing;
}

struct GlMesh : GpuHandle {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  int facing = 0;  // ClosedFacing of the uploaded mesh
  std::shared_ptr<bool> alive;
  ~GlMesh() override {
    if (!*alive) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
  }
};

// Uniforms of all programs; each program looks up the locations of its own once, after linking.
enum class U { viewProj, heightRange, shader, eye, sunDir, sunColor, skyLight, groundLight, fogColor, fog, texture, alphaCutoff, top, bottom, screen, depthTexture, depthRange, depthFade, Count };
constexpr const char* kUniformNames[] = {"u_viewProj", "u_heightRange", "u_shader", "u_eye", "u_sunDir", "u_sunColor", "u_skyLight", "u_groundLight", "u_fogColor", "u_fog", "u_texture", "u_alphaCutoff", "u_top", "u_bottom", "u_screen", "u_depthTexture", "u_depthRange", "u_depthFade"};
static_assert(std::size(kUniformNames) == static_cast<size_t>(U::Count));

struct Program {
  GLuint id = 0;
  GLint locations[static_cast<size_t>(U::Count)] = {};
  GLint at(U u) const { return locations[static_cast<size_t>(u)]; }
  // A name the linked program does not use gets location -1, which the glUniform calls ignore, so
  // shared setup code may set it anyway.
  void LookUpUniforms() {
    for (size_t i = 0; i < std::size(kUniformNames); ++i) locations[i] = glGetUniformLocation(id, kUniformNames[i]);
  }
};

GLuint Compile(GLenum type, const char* prefix, const char* body, bool es, std::string& error) {
  const std::string source = std::string(es ? gl::kEsHeader : gl::kCoreHeader) + prefix + body;
  const char* text = source.c_str();
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// `prefix` goes before both sources, after the header.
bool Link(Program& p, const char* vs, const char* fs, bool es, const char* name, const char* prefix = "") {
  std::string error;
  const GLuint v = Compile(GL_VERTEX_SHADER, prefix, vs, es, error);
  const GLuint f = v ? Compile(GL_FRAGMENT_SHADER, prefix, fs, es, error) : 0;
  if (!v || !f) {
    LogError(std::string("GL: the ") + name + " shader does not compile: " + error);
    if (v) glDeleteShader(v);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    LogError(std::string("GL: the ") + name + " shader does not link: " + log);
    return false;
  }
  p.LookUpUniforms();
  return true;
}

// An offscreen framebuffer and its buffers, where 0 means not made. There is no destructor, so the
// owner must call Release, and a copy would name the same GL objects.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    *this = {};
  }
  // Replaces whatever the target held and leaves the new framebuffer bound. Size and sample count
  // are recorded as asked, even on failure or when GL picks more samples, so Submit's comparison
  // does not rebuild the target every frame.
  bool Make(int w, int h, int sampleCount) {
    Release();
    width = w;
    height = h;
    samples = sampleCount;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // A framebuffer is complete only if its attachments have the same number of samples, so this
    // count must match the colour buffer's.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
};

// A camera's depth as a texture: the frame's own depth, copied once its opaque meshes are drawn.
// It has the frame's size and depth format, so the copy is a plain one (and a resolve when the
// frame is multisampled). Made on the first frame that asks for it.
struct DepthTarget {
  GLuint fbo = 0, texture = 0;
  int width = 0, height = 0;
  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (texture) glDeleteTextures(1, &texture);
    *this = {};
  }
  bool Make(int w, int h) {
    Release();
    width = w;
    height = h;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, w, h);
    // Depth is read texel by texel; it cannot be filtered.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
};

}  // namespace

// Frames in a row without a camera that asks for its depth after which its texture is let go.
constexpr int kDepthKeptFrames = 60;

struct GlBackend::Impl {
  bool es = false;
  int samples = 4;
  int maxSamples = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  Program meshFlat, meshGradient, dynamic, sky, overlay;
  GLuint currentProgram = 0;
  // The pass whose uniforms each mesh program holds (they are set on its first use in a pass).
  const CameraPass* meshFlatPass = nullptr;
  const CameraPass* meshGradientPass = nullptr;
  const CameraPass* pass = nullptr;
  const FrameData* frameData = nullptr;
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;
  GLuint dynamicVao = 0, dynamicVbo = 0, dynamicEbo = 0;
  GLuint overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
  Target target, resolved;
  DepthTarget depth;
  bool depthReady = false;  // this pass's depth is in depth.texture
  bool depthFailed = false;  // the context cannot make one: said once in the log, not tried again
  bool resolvedFresh = false;
  int framesWithoutDepth = 0;  // frames in a row in which no camera asked for its depth
  int drawCalls = 0;
  // What the last frame asked of GL besides drawing: state set (programs, vertex arrays,
  // textures, blending, stencil and other switches) and data sent (buffers and textures).
  int stateChanges = 0;
  int uploads = 0;
  size_t uploadBytes = 0;
  int depthTextures = 0;
  int frames = 0;
  const Lighting* lighting = nullptr;

  bool Init();
  void Release();
  GLuint TextureOf(const Texture* tex);
  GlMesh& MeshOf(const Mesh& m);
  void BindTexture(const Texture* tex, GLint uniform);
  void DrawPass(const CameraPass& pass, const FrameData& frame);
  void BindInstances(const MeshBatch& b);
  // Opaque batches of closed meshes leave out their back faces; see-through ones show them.
  void DrawMeshBatch(const MeshBatch& b, bool opaque);
  // Which faces are left out: 0 none, else GL_FRONT or GL_BACK.
  void SetCulling(GLenum faces);
  GLenum culling = 0;
  bool viewMirrored = false;  // the pass's view turns faces the other way round on screen
  void DrawDynamic(const DynamicBatch& b);
  void SetStencil(StencilUse use);
  void SetBlend(BlendMode blend);
  void UseProgram(const Program& p) {
    if (currentProgram == p.id) return;
    glUseProgram(p.id);
    currentProgram = p.id;
    ++stateChanges;
  }
  // The mesh program for `shader`, in use and holding this pass's uniforms.
  const Program& UseMeshProgram(Shader shader);
  void BindVertexArray(GLuint vao) {
    glBindVertexArray(vao);
    ++stateChanges;
  }
  void Switch(GLenum capability, bool on) {
    if (on)
      glEnable(capability);
    else
      glDisable(capability);
    ++stateChanges;
  }
  void BufferData(GLenum target, size_t bytes, const void* data, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
    ++uploads;
    uploadBytes += bytes;
  }
  void DrawOverlay(const DrawList2D& list, const FrameData& frame);
  void CopyDepth(const CameraPass& pass, const Mat4& viewProj);
  void Resolve();
  // The framebuffer holding the last frame with one sample a pixel: the frame's own when it is not
  // multisampled, else its resolved copy.
  GLuint Readable() {
    if (target.samples == 0) return target.fbo;
    Resolve();
    return resolved.fbo;
  }
};

void GlBackend::Impl::SetBlend(BlendMode blend) {
  Switch(GL_BLEND, blend != BlendMode::Opaque);
  if (blend == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else if (blend != BlendMode::Opaque)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

bool GlBackend::Impl::Init() {
  if (!Link(meshFlat, gl::kMeshVertex, gl::kMeshFragment, es, "mesh", gl::kMeshFlat) ||
      !Link(meshGradient, gl::kMeshVertex, gl::kMeshFragment, es, "gradient mesh", gl::kMeshGradient) ||
      !Link(dynamic, gl::kDynamicVertex, gl::kDynamicFragment, es, "line and sprite") ||
      !Link(sky, gl::kSkyVertex, gl::kSkyFragment, es, "sky") ||
      !Link(overlay, gl::kOverlayVertex, gl::kOverlayFragment, es, "overlay"))
    return false;
  glGenVertexArrays(1, &emptyVao);
  glGenBuffers(1, &instanceVbo);

  const auto makeStream = [](GLuint& vao, GLuint& vbo, GLuint& ebo, GLint posSize, GLsizei stride, size_t uvOffset,
                             size_t colorOffset) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, posSize, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(uvOffset));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(colorOffset));
    glBindVertexArray(0);
  };
  makeStream(dynamicVao, dynamicVbo, dynamicEbo, 3, sizeof(DynamicVertex), offsetof(DynamicVertex, uv),
             offsetof(DynamicVertex, color));
  makeStream(overlayVao, overlayVbo, overlayEbo, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv), offsetof(Vertex2D, color));
  return glGetError() == GL_NO_ERROR;
}

void GlBackend::Impl::Release() {
  *alive = false;
  for (Program* p : {&meshFlat, &meshGradient, &dynamic, &sky, &overlay})
    if (p->id) glDeleteProgram(p->id);
  const GLuint arrays[] = {emptyVao, dynamicVao, overlayVao};
  glDeleteVertexArrays(3, arrays);
  const GLuint buffers[] = {instanceVbo, dynamicVbo, dynamicEbo, overlayVbo, overlayEbo};
  glDeleteBuffers(5, buffers);
  target.Release();
  resolved.Release();
  depth.Release();
}

GLuint GlBackend::Impl::TextureOf(const Texture* tex) {
  if (!tex) tex = Texture::White().get();
  auto* handle = dynamic_cast<GlTexture*>(tex->gpu.get());
  if (handle && handle->alive != alive) handle = nullptr;  // made by an earlier backend
  if (!handle) {
    auto fresh = std::make_unique<GlTexture>();
    fresh->alive = alive;
    glGenTextures(1, &fresh->id);
    handle = fresh.get();
    tex->gpu = std::move(fresh);
    tex->gpuVersion = 0;
  }
  glBindTexture(GL_TEXTURE_2D, handle->id);
  ++stateChanges;
  if (tex->gpuVersion != tex->version()) {
    // Our rows run top first; GL's first row is the bottom one.
    const int w = tex->width(), h = tex->height();
    static thread_local std::vector<uint8_t> flipped;
    flipped.resize(tex->pixels().size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
      std::copy_n(tex->pixels().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row),
                  row, flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    ++uploads;
    uploadBytes += flipped.size();
    tex->gpuVersion = tex->version();
  }
  const GLint filter = tex->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = tex->wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return handle->id;
}

// The program that owns `uniform` must be in use. Unit 0 is made active first because TextureOf
// binds to whichever unit is active.
void GlBackend::Impl::BindTexture(const Texture* tex, GLint uniform) {
  glActiveTexture(GL_TEXTURE0);
  TextureOf(tex);
  glUniform1i(uniform, 0);
}

GlMesh& GlBackend::Impl::MeshOf(const Mesh& m) {
  auto* handle = dynamic_cast<GlMesh*>(m.gpu.get());
  if (handle && handle->alive != alive) handle = nullptr;
  if (!handle) {
    auto fresh = std::make_unique<GlMesh>();
    fresh->alive = alive;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ebo);
    BindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), nullptr);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    for (GLuint a = 1; a <= 6; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    handle = fresh.get();
    m.gpu = std::move(fresh);
    m.gpuVersion = m.version() - 1;
  }
  BindVertexArray(handle->vao);
  if (m.gpuVersion != m.version()) {
    static thread_local std::vector<GpuVertex> vertices;
    static thread_local std::vector<uint32_t> indices;
    BuildGpuMesh(m, vertices, indices);
    glBindBuffer(GL_ARRAY_BUFFER, handle->vbo);
    BufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(GpuVertex), vertices.data(), GL_STATIC_DRAW);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    handle->indexCount = static_cast<GLsizei>(indices.size());
    handle->facing = ClosedFacing(m);
    m.gpuVersion = m.version();
  }
  return *handle;
}

void GlBackend::Impl::BindInstances(const MeshBatch& b) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(MeshInstance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(1 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + c * sizeof(Vec4)));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, color2)));
}

void GlBackend::Impl::SetCulling(GLenum faces) {
  if (faces == culling) return;
  if (!faces || !culling) Switch(GL_CULL_FACE, faces != 0);
  if (faces) {
    glCullFace(faces);
    ++stateChanges;
  }
  culling = faces;
}

void GlBackend::Impl::DrawMeshBatch(const MeshBatch& b, bool opaque) {
  GlMesh& gm = MeshOf(*b.mesh);
  if (gm.indexCount == 0) return;
  // GL's front faces turn counter-clockwise on screen.
  const bool turned = (gm.facing < 0) != (b.mirrored != viewMirrored);
  SetCulling(opaque && gm.facing != 0 ? (turned ? GL_FRONT : GL_BACK) : 0);
  BindInstances(b);
  const Program& p = UseMeshProgram(b.shader);
  if (b.shader == Shader::Gradient)
    glUniform2f(p.at(U::heightRange), b.mesh->boundsMin().y, b.mesh->boundsMax().y);
  else
    glUniform1i(p.at(U::shader), b.shader == Shader::Lit ? 0 : 1);
  SetBlend(b.blend);
  glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instanceCount));
  ++drawCalls;
}

void GlBackend::Impl::SetStencil(StencilUse use) {
  if (use == StencilUse::None) {
    Switch(GL_STENCIL_TEST, false);
    return;
  }
  Switch(GL_STENCIL_TEST, true);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(use == StencilUse::InsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
}

// Draws a mask shape. The dynamic program and vertex array must be bound, and the caller sets the
// stencil and the masks; blending does not matter because colour writes are off.
void GlBackend::Impl::DrawDynamic(const DynamicBatch& b) {
  BindTexture(b.texture, dynamic.at(U::texture));
  // A cutoff leaves out texels at or below it, so 0 would still drop those with alpha 0; -1 lies
  // below every texel's alpha.
  glUniform1f(dynamic.at(U::alphaCutoff), b.alphaCutoff > 0.0f ? b.alphaCutoff : -1.0f);
  glUniform3f(dynamic.at(U::fog), 0.0f, 1.0f, 0.0f);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
  ++drawCalls;
}

const Program& GlBackend::Impl::UseMeshProgram(Shader shader) {
  const bool gradient = shader == Shader::Gradient;
  const Program& p = gradient ? meshGradient : meshFlat;
  UseProgram(p);
  const CameraPass*& holds = gradient ? meshGradientPass : meshFlatPass;
  if (holds == pass) return p;
  holds = pass;
  const Mat4 viewProj = pass->projection * pass->view;
  const Vec3 fog(pass->fogStart, pass->fogEnd, pass->fog ? 1.0f : 0.0f);
  glUniformMatrix4fv(p.at(U::viewProj), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3fv(p.at(U::eye), 1, &pass->eye[0]);
  const Lighting& l = frameData->lighting;
  glUniform3fv(p.at(U::sunDir), 1, &l.sunDirection[0]);
  glUniform3f(p.at(U::sunColor), l.sunColor.r, l.sunColor.g, l.sunColor.b);
  glUniform3f(p.at(U::skyLight), l.skyLight.r, l.skyLight.g, l.skyLight.b);
  glUniform3f(p.at(U::groundLight), l.groundLight.r, l.groundLight.g, l.groundLight.b);
  glUniform3f(p.at(U::fogColor), pass->fogColor.r, pass->fogColor.g, pass->fogColor.b);
  glUniform3fv(p.at(U::fog), 1, &fog[0]);
  return p;
}

void GlBackend::Impl::DrawPass(const CameraPass& cameraPass, const FrameData& frame) {
  const CameraPass& pass = cameraPass;
  this->pass = &cameraPass;
  frameData = &frame;
  meshFlatPass = meshGradientPass = nullptr;
  const Mat4 viewProj = pass.projection * pass.view;
  const Vec3 fog(pass.fogStart, pass.fogEnd, pass.fog ? 1.0f : 0.0f);

  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClearDepthf(1.0f);
  switch (pass.clear) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const Color& c = pass.background;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: glClear(GL_STENCIL_BUFFER_BIT); break;
  }
  Switch(GL_CULL_FACE, false);
  culling = 0;
  viewMirrored = glm::determinant(glm::mat3(pass.view)) < 0.0f;  // the projections keep GL's turning
  Switch(GL_STENCIL_TEST, false);

  Switch(GL_DEPTH_TEST, true);
  glDepthFunc(GL_LEQUAL);

  // Opaque meshes.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  BufferData(GL_ARRAY_BUFFER, pass.instances.size() * sizeof(MeshInstance), pass.instances.data(), GL_STREAM_DRAW);
  depthReady = false;
  glDepthMask(GL_TRUE);
  for (const MeshBatch& b : pass.opaque) DrawMeshBatch(b, true);
  SetCulling(0);

  // The sky lies on the far plane, after the opaque meshes: it is shaded only where none of them is.
  if (pass.clear == CameraClearFlags::Skybox) {
    glDepthMask(GL_FALSE);
    Switch(GL_BLEND, false);
    UseProgram(sky);
    glUniform4f(sky.at(U::top), pass.skyTop.r, pass.skyTop.g, pass.skyTop.b, 1.0f);
    glUniform4f(sky.at(U::bottom), pass.skyBottom.r, pass.skyBottom.g, pass.skyBottom.b, 1.0f);
    BindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
  }
  if (pass.depthTexture) CopyDepth(pass, viewProj);

  // Dynamic geometry for masks and see-through items.
  BindVertexArray(dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
  BufferData(GL_ARRAY_BUFFER, pass.dynamicVertices.size() * sizeof(DynamicVertex), pass.dynamicVertices.data(),
             GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicEbo);
  BufferData(GL_ELEMENT_ARRAY_BUFFER, pass.dynamicIndices.size() * sizeof(uint32_t), pass.dynamicIndices.data(),
             GL_STREAM_DRAW);
  UseProgram(dynamic);
  glUniformMatrix4fv(dynamic.at(U::viewProj), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3fv(dynamic.at(U::eye), 1, &pass.eye[0]);
  glUniform3f(dynamic.at(U::fogColor), pass.fogColor.r, pass.fogColor.g, pass.fogColor.b);
  glUniform1f(dynamic.at(U::depthFade), 0.0f);
  if (depthReady) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth.texture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(dynamic.at(U::depthTexture), 1);
    glUniform3f(dynamic.at(U::depthRange), pass.nearClip, pass.farClip, pass.orthographic ? 1.0f : 0.0f);
  }

  if (!pass.maskShapes.empty()) {
    Switch(GL_STENCIL_TEST, true);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    Switch(GL_DEPTH_TEST, false);
    for (const DynamicBatch& b : pass.maskShapes) DrawDynamic(b);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Switch(GL_DEPTH_TEST, true);
  }

  glDepthMask(GL_FALSE);
  bool dynamicBound = true;
  for (const SeeThroughItem& item : pass.seeThrough) {
    if (item.isMesh) {
      dynamicBound = false;
      SetStencil(StencilUse::None);
      DrawMeshBatch(pass.seeThroughMeshes[item.index], false);
    } else {
      if (!dynamicBound) {
        UseProgram(dynamic);
        BindVertexArray(dynamicVao);
        dynamicBound = true;
      }
      const DynamicBatch& b = pass.dynamicBatches[item.index];
      SetBlend(b.blend);
      SetStencil(b.stencil);
      BindTexture(b.texture, dynamic.at(U::texture));
      glUniform1f(dynamic.at(U::alphaCutoff), -1.0f);
      glUniform3f(dynamic.at(U::fog), fog.x, fog.y, b.fog ? fog.z : 0.0f);
      if (depthReady) glUniform1f(dynamic.at(U::depthFade), b.depthFade);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
      ++drawCalls;
    }
  }
  Switch(GL_STENCIL_TEST, false);

  if (!pass.debugLines.empty()) {
    // Debug lines reuse the dynamic stream: a vertex of position and colour, white texture.
    static thread_local std::vector<DynamicVertex> lineVerts;
    lineVerts.clear();
    for (const DebugVertex& v : pass.debugLines) lineVerts.push_back({v.position, {0.5f, 0.5f}, v.color});
    UseProgram(dynamic);
    BindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    BufferData(GL_ARRAY_BUFFER, lineVerts.size() * sizeof(DynamicVertex), lineVerts.data(), GL_STREAM_DRAW);
    BindTexture(nullptr, dynamic.at(U::texture));
    glUniform1f(dynamic.at(U::alphaCutoff), -1.0f);
    glUniform3f(dynamic.at(U::fog), 0.0f, 1.0f, 0.0f);
    glUniform1f(dynamic.at(U::depthFade), 0.0f);
    SetBlend(BlendMode::Alpha);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVerts.size()));
    ++drawCalls;
  }
  glDepthMask(GL_TRUE);
}

void GlBackend::Impl::DrawOverlay(const DrawList2D& list, const FrameData& frame) {
  if (list.commands().empty()) return;
  Switch(GL_DEPTH_TEST, false);
  glDepthMask(GL_FALSE);
  // Masks count their nesting in the stencil from zero. An overlay without masks leaves the
  // stencil alone, and a clear in the middle of a frame costs the rasteriser a pass over it.
  const bool masked = std::any_of(list.commands().begin(), list.commands().end(), [](const DrawCommand2D& c) {
    return c.kind != DrawCommand2D::Kind::Draw || c.stencilLevel > 0;
  });
  if (masked) {
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  SetBlend(BlendMode::Alpha);
  UseProgram(overlay);
  // Laid out in screen pixels, drawn into the frame's own (fewer, at a render scale below one).
  glUniform2f(overlay.at(U::screen), static_cast<float>(frame.screenWidth), static_cast<float>(frame.screenHeight));
  const float sx = static_cast<float>(frame.width) / static_cast<float>(frame.screenWidth);
  const float sy = static_cast<float>(frame.height) / static_cast<float>(frame.screenHeight);
  BindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  BufferData(GL_ARRAY_BUFFER, list.vertices().size() * sizeof(Vertex2D), list.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo);
  BufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices().size() * sizeof(uint32_t), list.indices().data(), GL_STREAM_DRAW);
  const GLint texUniform = overlay.at(U::texture), cutUniform = overlay.at(U::alphaCutoff);
  for (const DrawCommand2D& c : list.commands()) {
    if (c.indexCount == 0) continue;
    if (c.clipped) {
      if (c.clip.empty()) continue;
      Switch(GL_SCISSOR_TEST, true);
      const auto x0 = static_cast<GLint>(std::floor(c.clip.xMin() * sx)), y0 = static_cast<GLint>(std::floor(c.clip.yMin() * sy));
      const auto x1 = static_cast<GLint>(std::ceil(c.clip.xMax() * sx)), y1 = static_cast<GLint>(std::ceil(c.clip.yMax() * sy));
      glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      Switch(GL_SCISSOR_TEST, false);
    }
    const bool shape = c.kind != DrawCommand2D::Kind::Draw;
    if (shape || c.stencilLevel > 0) {
      Switch(GL_STENCIL_TEST, true);
      if (c.kind == DrawCommand2D::Kind::MaskWrite) {
        glStencilFunc(GL_EQUAL, c.stencilLevel - 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
      } else if (c.kind == DrawCommand2D::Kind::MaskErase) {
        glStencilFunc(GL_EQUAL, c.stencilLevel + 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
      } else {
        glStencilFunc(GL_EQUAL, c.stencilLevel, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      }
    } else {
      Switch(GL_STENCIL_TEST, false);
    }
    glColorMask(!shape, !shape, !shape, !shape);
    BindTexture(c.texture, texUniform);
    glUniform1f(cutUniform, shape ? 0.5f : -1.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  Switch(GL_SCISSOR_TEST, false);
  Switch(GL_STENCIL_TEST, false);
  glDepthMask(GL_TRUE);
}

namespace {

// The pixels of a `width` x `height` frame that the pass's depth-fading items may cover, as
// x0, y0, x1, y1; empty when it has none.
std::array<GLint, 4> FadingArea(const CameraPass& pass, const Mat4& viewProj, int width, int height) {
  Vec2 lo(1.0f), hi(-1.0f);  // in normalised device coordinates
  for (const DynamicBatch& b : pass.dynamicBatches) {
    if (b.depthFade <= 0.0f) continue;
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
      const Vec4 clip = viewProj * Vec4(pass.dynamicVertices[pass.dynamicIndices[i]].position, 1.0f);
      if (clip.w <= 1e-6f) return {0, 0, width, height};  // at or behind the eye: it may cover anything
      const Vec2 ndc = Vec2(clip) / clip.w;
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    }
  }
  if (lo.x > hi.x) return {0, 0, 0, 0};
  const auto pixel = [](float ndc, int size, float round) {
    return std::clamp(static_cast<GLint>(round + (ndc * 0.5f + 0.5f) * static_cast<float>(size)), 0, size);
  };
  // A pixel of margin each way for the rasteriser's rounding.
  return {pixel(lo.x, width, -1.0f), pixel(lo.y, height, -1.0f), pixel(hi.x, width, 2.0f), pixel(hi.y, height, 2.0f)};
}

}  // namespace

// The frame's depth as it stands after the opaque meshes, into the depth texture, where the pass's
// depth-fading items can read it; the frame's own target is bound again afterwards. Depth and
// stencil go together, so formats match and the copy needs no drawing.
void GlBackend::Impl::CopyDepth(const CameraPass& pass, const Mat4& viewProj) {
  if (depthFailed) return;
  if (depth.width != target.width || depth.height != target.height || !depth.fbo) {
    if (!depth.Make(target.width, target.height)) {
      depth.Release();
      LogError("GL: this context cannot make a depth texture; see-through items keep hard edges");
      depthFailed = true;
      glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
      return;
    }
  }
  const std::array<GLint, 4> area = FadingArea(pass, viewProj, target.width, target.height);
  if (area[0] < area[2] && area[1] < area[3]) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depth.fbo);
    glBlitFramebuffer(area[0], area[1], area[2], area[3], area[0], area[1], area[2], area[3],
                      GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  }
  // Making the texture binds its own framebuffer: the rest of the frame must go to the frame's.
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  depthReady = true;
  ++depthTextures;
}

// Copies the multisampled target into a plain buffer of the same size. Both glReadPixels on a
// bound framebuffer and a scaled blit need a single-sample source.
void GlBackend::Impl::Resolve() {
  if (resolvedFresh) return;
  // `resolved` starts at size 0, so the first call makes it; afterwards it is rebuilt only when
  // the target's size changes.
  if (resolved.width != target.width || resolved.height != target.height) {
    resolved.Release();
    resolved.width = target.width;
    resolved.height = target.height;
    glGenFramebuffers(1, &resolved.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved.fbo);
    glGenRenderbuffers(1, &resolved.color);
    glBindRenderbuffer(GL_RENDERBUFFER, resolved.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, target.width, target.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved.color);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
  glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  resolvedFresh = true;
}

// Returns null if the context cannot run the shaders or set up the buffers. The wanted sample
// count is limited to what GL reports: 8 with a maximum of 4 becomes 4.
std::unique_ptr<GlBackend> GlBackend::Create(bool es, int samples) {
  auto impl = std::make_unique<Impl>();
  impl->es = es;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  impl->maxSamples = std::max(maxSamples, 0);
  impl->samples = std::clamp(samples, 0, impl->maxSamples);
  if (!impl->Init()) {
    // Impl has no destructor that frees GL objects, so this must happen before it goes out of
    // scope.
    impl->Release();
    LogError("GL: this OpenGL context cannot run the renderer");
    return nullptr;
  }
  return std::unique_ptr<GlBackend>(new GlBackend(std::move(impl)));
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlBackend::~GlBackend() { impl_->Release(); }

void GlBackend::Submit(const FrameData& frame) {
  Impl& m = *impl_;
  m.drawCalls = 0;
  m.stateChanges = 0;
  m.uploads = 0;
  m.uploadBytes = 0;
  m.depthTextures = 0;
  m.currentProgram = 0;
  glUseProgram(0);
  ++m.frames;
  // A second of frames without a camera that asks for its depth: its texture is let go. Kept
  // until then, so frames that alternate with and without one do not make it anew each time.
  m.framesWithoutDepth = CountDepthTextures(frame) == 0 ? m.framesWithoutDepth + 1 : 0;
  if (m.depth.fbo && m.framesWithoutDepth > kDepthKeptFrames) m.depth.Release();
  if (m.target.width != frame.width || m.target.height != frame.height || m.target.samples != m.samples) {
    if (!m.target.Make(frame.width, frame.height, m.samples))
      LogError("GL: cannot make a " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + " framebuffer");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m.target.fbo);
  glViewport(0, 0, frame.width, frame.height);
  if (frame.passCount == 0) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  for (int i = 0; i < frame.passCount; ++i) m.DrawPass(frame.passes[static_cast<size_t>(i)], frame);
  if (frame.overlay) m.DrawOverlay(*frame.overlay, frame);
  glBindVertexArray(0);
  m.resolvedFresh = false;
}

void GlBackend::SetSamples(int samples) { impl_->samples = std::clamp(samples, 0, impl_->maxSamples); }

int GlBackend::lastDrawCalls() const { return impl_->drawCalls; }
int GlBackend::lastStateChanges() const { return impl_->stateChanges; }
int GlBackend::lastUploads() const { return impl_->uploads; }
size_t GlBackend::lastUploadBytes() const { return impl_->uploadBytes; }
int GlBackend::lastDepthTextures() const { return impl_->depthTextures; }
int GlBackend::framesSubmitted() const { return impl_->frames; }

bool GlBackend::ReadPixels(Bitmap& out) {
  Impl& m = *impl_;
  if (m.frames == 0 || m.target.fbo == 0) return false;
  out.width = m.target.width;
  out.height = m.target.height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.Readable());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  out.pixels.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(out.height - 1 - y) * row), row,
                out.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  return glGetError() == GL_NO_ERROR;
}

void GlBackend::Finish() { glFinish(); }

void GlBackend::Present(int width, int height) {
  Impl& m = *impl_;
  if (m.target.fbo == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.Readable());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m.target.width, m.target.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng

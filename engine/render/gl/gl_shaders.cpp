#include "engine/render/gl/gl_shaders.h"

namespace eng::gl {

// Meshes, instanced: one model matrix and two colours per instance. Faces are shaded flat: every
// triangle's last vertex carries the face's normal in the mesh's own space, and the face's light
// is worked out there once and held over the whole face. Compiled twice, after kMeshFlat (lit and
// unlit meshes) or kMeshGradient (a vertical blend, which varies across a face).
const char* const kMeshFlat = "#define SHADING flat\n";
const char* const kMeshGradient = "#define SHADING smooth\n#define GRADIENT\n";

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 i_model0;
layout(location = 2) in vec4 i_model1;
layout(location = 3) in vec4 i_model2;
layout(location = 4) in vec4 i_model3;
layout(location = 5) in vec4 i_color;
layout(location = 6) in vec4 i_color2;
layout(location = 7) in vec3 a_normal;
uniform mat4 u_viewProj;
uniform vec2 u_heightRange;
uniform int u_shader;  // 0 lit, 1 unlit
uniform vec3 u_eye;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_skyLight;
uniform vec3 u_groundLight;
out vec3 v_world;
SHADING out vec4 v_color;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
#ifdef GRADIENT
  float h = (a_position.y - u_heightRange.x) / max(u_heightRange.y - u_heightRange.x, 0.0001);
  v_color = mix(i_color2, i_color, clamp(h, 0.0, 1.0));
#else
  vec3 col = i_color.rgb;
  if (u_shader == 0) {
    // The face's normal in the world: the model's cofactor matrix carries normals as its
    // columns carry edges, under any scale. It is turned towards the eye.
    mat3 m = mat3(model);
    vec3 n = cross(m[1], m[2]) * a_normal.x + cross(m[2], m[0]) * a_normal.y + cross(m[0], m[1]) * a_normal.z;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    if (dot(n, u_eye - world.xyz) < 0.0) n = -n;
    float sun = max(dot(n, -u_sunDir), 0.0);
    vec3 ambient = mix(u_groundLight, u_skyLight, n.y * 0.5 + 0.5);
    col = i_color.rgb * (ambient + u_sunColor * sun * 0.7);
    col = mix(col, i_color2.rgb, i_color2.a * smoothstep(0.5, 0.95, sun));
  }
  v_color = vec4(col, i_color.a);
#endif
  gl_Position = u_viewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 v_world;
SHADING in vec4 v_color;
uniform vec3 u_eye;
uniform vec3 u_fogColor;
uniform vec3 u_fog;  // start, end, on
out vec4 o_color;
void main() {
  float d = length(u_eye - v_world);
  float f = u_fog.z * clamp((d - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  o_color = vec4(mix(v_color.rgb, u_fogColor, f), v_color.a);
}
)";

// Lines, sprites, particles and debug lines: world-space vertices with colour and texture.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_world = a_position;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// With a depth fade, an item fades out as it nears the opaque surface behind it: the camera's depth
// texture holds that surface's depth at each pixel.
const char* const kDynamicFragment = R"(
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaCutoff;  // below zero: no cut
uniform vec3 u_eye;
uniform vec3 u_fogColor;
uniform vec3 u_fog;
uniform highp sampler2D u_depthTexture;
uniform vec3 u_depthRange;  // near, far, 1 when orthographic
uniform float u_depthFade;  // world units; 0: no fade
out vec4 o_color;
// Distance along the view axis of a depth-buffer value.
float EyeDepth(float d) {
  float n = u_depthRange.x, f = u_depthRange.y;
  if (u_depthRange.z > 0.5) return mix(n, f, d);
  return 2.0 * n * f / (f + n - (d * 2.0 - 1.0) * (f - n));
}
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  if (u_alphaCutoff >= 0.0 && c.a <= u_alphaCutoff) discard;
  if (u_depthFade > 0.0) {
    float behind = EyeDepth(texelFetch(u_depthTexture, ivec2(gl_FragCoord.xy), 0).r);
    c.a *= clamp((behind - EyeDepth(gl_FragCoord.z)) / u_depthFade, 0.0, 1.0);
  }
  float d = length(u_eye - v_world);
  float f = u_fog.z * clamp((d - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  o_color = vec4(mix(c.rgb, u_fogColor, f), c.a);
}
)";

// The sky: one triangle covering the screen, blending bottom to top.
const char* const kSkyVertex = R"(
out float v_y;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_y = p.y;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The triangle's corners have v_y 0, 0 and 2, so the visible part runs from 0 at the bottom edge
// to 1 at the top. The cubic eases both ends: a quarter of the way up, about 0.16 of the top
// colour is mixed in.
const char* const kSkyFragment = R"(
in float v_y;
uniform vec4 u_top;
uniform vec4 u_bottom;
out vec4 o_color;
void main() {
  float t = clamp(v_y, 0.0, 1.0);
  o_color = vec4(mix(u_bottom.rgb, u_top.rgb, t * t * (3.0 - 2.0 * t)), 1.0);
}
)";

// The screen overlay, in pixels from the bottom-left corner.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The comparison includes equality, so a cutoff of 0 drops fully transparent pixels, while a
// negative one keeps them.
const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaCutoff;
out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  if (u_alphaCutoff >= 0.0 && c.a <= u_alphaCutoff) discard;
  o_color = c;
}
)";

}  // namespace eng::gl

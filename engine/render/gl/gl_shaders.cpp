#include "engine/render/gl/gl_shaders.h"

namespace eng::gl {

// Meshes, instanced: one model matrix and two colours per instance. Faces are shaded flat from
// screen-space derivatives, so meshes need no normals.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 i_model0;
layout(location = 2) in vec4 i_model1;
layout(location = 3) in vec4 i_model2;
layout(location = 4) in vec4 i_model3;
layout(location = 5) in vec4 i_color;
layout(location = 6) in vec4 i_color2;
uniform mat4 u_viewProj;
uniform vec2 u_heightRange;
out vec3 v_world;
out vec4 v_color;
out vec4 v_color2;
out float v_height;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_color = i_color;
  v_color2 = i_color2;
  v_height = (a_position.y - u_heightRange.x) / max(u_heightRange.y - u_heightRange.x, 0.0001);
  gl_Position = u_viewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 v_world;
in vec4 v_color;
in vec4 v_color2;
in float v_height;
uniform int u_shader;  // 0 lit, 1 unlit, 2 gradient
uniform vec3 u_eye;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_skyLight;
uniform vec3 u_groundLight;
uniform vec3 u_fogColor;
uniform vec3 u_fog;  // start, end, on
out vec4 o_color;
void main() {
  vec4 base = v_color;
  if (u_shader == 2) base = mix(v_color2, v_color, clamp(v_height, 0.0, 1.0));
  vec3 col = base.rgb;
  if (u_shader == 0) {
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(n, u_eye - v_world) < 0.0) n = -n;
    float sun = max(dot(n, -u_sunDir), 0.0);
    vec3 ambient = mix(u_groundLight, u_skyLight, n.y * 0.5 + 0.5);
    col = base.rgb * (ambient + u_sunColor * sun * 0.7);
    col = mix(col, v_color2.rgb, v_color2.a * smoothstep(0.5, 0.95, sun));
  }
  float d = length(u_eye - v_world);
  float f = u_fog.z * clamp((d - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  o_color = vec4(mix(col, u_fogColor, f), base.a);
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

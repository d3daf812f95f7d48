// Sources of the backend's shaders, written so that they compile both as GLSL 3.30 core and as
// GLSL ES 3.00 (the header line is added when they are compiled).
#pragma once

namespace eng::gl {

// The header line each source is compiled with.
inline constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr const char* kCoreHeader = "#version 330 core\n";

// Put between the header and the mesh sources: which of the two mesh programs they make.
extern const char* const kMeshFlat;
extern const char* const kMeshGradient;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace eng::gl

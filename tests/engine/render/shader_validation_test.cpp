// Every shader of the GL backend validates as GLSL ES 3.00 with the reference compiler
// (glslangValidator, from glslang-tools), with the header the backend compiles it with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/gl/gl_shaders.h"

namespace eng {
namespace {

// Writes the GL backend's shader sources to a temporary folder, runs glslangValidator on them one
// by one and reports the validator's output for those it rejects. A source is written as the
// common header, an optional prefix and the body, and the folder is removed at the end.
TEST(ShaderValidation, EveryShaderIsValidGlslEs300) {
  ASSERT_EQ(std::system("command -v glslangValidator > /dev/null"), 0)
      << "glslangValidator is missing: scripts/deps.sh installs glslang-tools";
  struct Source {
    const char* name;
    const char* stage;
    const char* body;
    const char* prefix = "";
  };
  // The mesh shaders appear twice because their prefix selects a flat or a gradient variant, and
  // both have to compile.
  const Source sources[] = {
      {"mesh", "vert", gl::kMeshVertex, gl::kMeshFlat},
      {"mesh", "frag", gl::kMeshFragment, gl::kMeshFlat},
      {"gradient", "vert", gl::kMeshVertex, gl::kMeshGradient},
      {"gradient", "frag", gl::kMeshFragment, gl::kMeshGradient},
      {"dynamic", "vert", gl::kDynamicVertex},   {"dynamic", "frag", gl::kDynamicFragment},
      {"sky", "vert", gl::kSkyVertex},           {"sky", "frag", gl::kSkyFragment},
      {"overlay", "vert", gl::kOverlayVertex},   {"overlay", "frag", gl::kOverlayFragment},
  };
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ink-shaders-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Source& s : sources) {
    // The validator picks the shader stage from the file extension, .vert or .frag.
    const std::filesystem::path file = dir / (std::string(s.name) + "." + s.stage);
    // The unnamed stream closes at the end of this statement, so the whole source is on disk
    // before the validator reads it.
    std::ofstream(file) << gl::kEsHeader << s.prefix << s.body;
    const std::string command = "glslangValidator \"" + file.string() + "\" > \"" + file.string() + ".log\" 2>&1";
    std::string log;
    if (std::system(command.c_str()) != 0) {
      std::ifstream in(file.string() + ".log");
      log.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_TRUE(log.empty()) << s.name << "." << s.stage << ":\n" << log;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng

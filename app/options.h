// The command line of ink-titans: what the player or a test run asked for.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// How well the built-in player plays: an expert reacts at once and aims true; a casual player
// reacts late, aims a little off and drags at a finger's pace.
enum class AutoplaySkill { Expert, Casual };

struct Options {
  bool headless = false;
  float dt = 1.0f / 60.0f;
  std::optional<long long> frames;
  uint64_t seed = 1;
  std::filesystem::path saveDir;
  std::filesystem::path assets;
  bool autoplay = false;
  AutoplaySkill autoplaySkill = AutoplaySkill::Expert;
  // The built-in player only holds a finger still to pay for a dot, confirms it and never aims:
  // the way to lose a level on purpose (tests).
  bool autoplayToLose = false;
  std::optional<int> levels;
  std::filesystem::path report;
  std::filesystem::path screenshot;
  bool checkAssets = false;
  std::optional<int> debugLevel;
  bool freeDraw = false;
  bool mute = false;  // sound and music off for this run only
  // Window size in screen points, or the offscreen picture's size in pixels (--size WxH).
  int width = 450;
  int height = 800;
};

// Parses argv into `out`. Returns nullopt to go on, or the exit status to stop with at once
// (0 after --help, 2 after a bad argument, with the message printed).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

// The manual page (roff, section 6), written from the same list of options as --help.
std::string ManPage();

}  // namespace app

#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>

namespace app {
namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

// "1080x2340" into its two sides; false when it is not two whole numbers in range.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto side = [](const std::string& s, int& out) {
    if (s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out >= kMinSide && out <= kMaxSide;
  };
  int w = 0, h = 0;
  if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}


// A whole number from `lowest` to `highest`, read strictly: no empty text, no sign where the
// range has none, no fraction, and nothing past the range wraps around into it.
template <class T>
CLI::Validator WholeNumber(T lowest, T highest) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        T value{};
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ptr != end || ec != std::errc{} || value < lowest || value > highest)
          return "must be a whole number from " + range + " (got \"" + text.substr(0, 40) + "\")";
        return {};
      },
      "INT in " + range);
}

// A file to write: an empty name would write nothing at all.
CLI::Validator FileName() {
  return CLI::Validator([](const std::string& text) -> std::string { return text.empty() ? "needs a file name" : ""; },
                        "FILE");
}

// More frames than a run could ever need: about 500 years at 60 frames a second.
constexpr long long kMaxFrames = 1'000'000'000'000LL;

constexpr float kMaxDt = 0.1f;  // longer frames would let a shot or a titan step through a wall
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Ink Titans: draw a weapon, stop the titans."};
  cli.set_version_flag("--version", "ink-titans " INK_VERSION);
  cli.add_flag("--headless", out.headless, "no window and no GL; fixed frame time");
  cli.add_option("--dt", out.dt, "frame time in headless mode, seconds, above 0 and at most 0.1 (default 1/60)")
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            // Read as a double so that a number too large or too small for a float is still
            // a number, and told apart from text that is none.
            const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
            const char* end = text.data() + text.size();
            double dt = 0.0;
            const auto [ptr, ec] = std::from_chars(begin, end, dt);
            if (text.empty() || ptr != end || (ec != std::errc{} && ec != std::errc::result_out_of_range))
              return "'" + text.substr(0, 40) + "' is not a number";
            if (ec == std::errc::result_out_of_range || !std::isfinite(dt) || !(dt > 0.0) || dt > kMaxDt ||
                !std::isnormal(static_cast<float>(dt)))
              return text.substr(0, 40) +
                     " is outside (0, 0.1]: a frame time must be finite, above 0 and at most 0.1 s";
            return {};
          },
          "(0, 0.1]"));
  long long frames = 0;
  auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames")->check(WholeNumber(0LL, kMaxFrames));
  cli.add_option("--seed", out.seed, "seed of the shared random generator")
      ->check(WholeNumber<uint64_t>(0, UINT64_MAX));
  cli.add_option("--save-dir", out.saveDir, "folder of settings, analytics journal and log");
  cli.add_option("--assets", out.assets, "content folder")->check(CLI::ExistingDirectory);
  cli.add_flag("--autoplay", out.autoplay, "the built-in player plays");
  cli.add_option("--autoplay-skill", out.autoplaySkill, "how well the built-in player plays: expert (default) or casual")
      ->transform(CLI::CheckedTransformer(std::map<std::string, AutoplaySkill>{{"expert", AutoplaySkill::Expert},
                                                                               {"casual", AutoplaySkill::Casual}}));
  int levels = 0;
  auto* levelsOpt = cli.add_option("--levels", levels, "stop after N finished levels")->check(WholeNumber(1, INT_MAX));
  cli.add_option("--report", out.report, "one JSON object per finished level")->check(FileName());
  cli.add_option("--screenshot", out.screenshot, "write the last rendered frame as PNG")->check(FileName());
  cli.add_flag("--check-assets", out.checkAssets, "validate content and exit");
  int debugLevel = 0;
  auto* debugOpt =
      cli.add_option("--debug-level", debugLevel, "debug mode, starting at level counter N")->check(WholeNumber(0, INT_MAX));
  cli.add_flag("--mute", out.mute, "start with sound and music off (for this run only)");
  std::string size;
  auto* sizeOpt = cli.add_option("--size", size, "window or offscreen size, WxH (default 450x800)");
  cli.add_flag("--free-draw", out.freeDraw, "development: both mouse buttons draw ink-free strokes until Space");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);  // names the option and says how to get help
    return 2;
  }
  if (*sizeOpt && !ParseSize(size, out.width, out.height)) {
    std::cerr << "--size: expected WIDTHxHEIGHT, each from " << kMinSide << " to " << kMaxSide << " pixels, got \""
              << size << "\"\nRun with --help for more information.\n";
    return 2;
  }
  if (*framesOpt) out.frames = frames;
  if (*levelsOpt) out.levels = levels;
  if (*debugOpt) out.debugLevel = debugLevel;
  return std::nullopt;
}

}  // namespace app

#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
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
  // Both sides need at least one character, so "x800" and "450x" stop here. For "1080x2340" the
  // separator is at 4 and both sides are four digits long.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto side = [](const std::string& s, int& out) {
    // The length is limited before std::stoi runs: five digits give at most 99999, which fits an
    // int, so the conversion cannot throw. The digit test also refuses signs, spaces and a second
    // "x".
    if (s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out >= kMinSide && out <= kMaxSide;
  };
  // Filled first and copied only when both sides pass, so a bad size leaves the caller's defaults
  // in place.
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
      "");
}

// A file to write: an empty name would write nothing at all.
CLI::Validator FileName() {
  return CLI::Validator([](const std::string& text) -> std::string { return text.empty() ? "needs a file name" : ""; },
                        "");
}

// More frames than a run could ever need: about 500 years at 60 frames a second.
constexpr long long kMaxFrames = 1'000'000'000'000LL;

constexpr float kMaxDt = 0.1f;  // longer frames would let a shot or a titan step through a wall

// A decimal number read as std::from_chars reads it. libc++ before version 17 (the browser build's
// among them) has no from_chars for floating point: there strtod reads it, with what from_chars
// would refuse (leading space, hexadecimal) refused first.
std::from_chars_result ReadDouble(const char* begin, const char* end, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(begin, end, value);
#else
  const std::string text(begin, end);
  const size_t digits = text.starts_with('-') ? 1 : 0;
  if (text.size() <= digits || std::isspace(static_cast<unsigned char>(text[digits])) || text[digits] == '+' ||
      text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0)
    return {begin, std::errc::invalid_argument};
  errno = 0;
  char* stop = nullptr;
  const double read = std::strtod(text.c_str(), &stop);
  if (stop == text.c_str()) return {begin, std::errc::invalid_argument};
  if (errno == ERANGE) return {begin + (stop - text.c_str()), std::errc::result_out_of_range};
  value = read;
  return {begin + (stop - text.c_str()), std::errc{}};
#endif
}

std::string CheckFrameTime(const std::string& text) {
  // Read as a double so that a number too large or too small for a float is still a number, and
  // told apart from text that is none.
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  const char* end = text.data() + text.size();
  double dt = 0.0;
  const auto [ptr, ec] = ReadDouble(begin, end, dt);
  if (text.empty() || ptr != end || (ec != std::errc{} && ec != std::errc::result_out_of_range))
    return "'" + text.substr(0, 40) + "' is not a number";
  if (ec == std::errc::result_out_of_range || !std::isfinite(dt) || !(dt > 0.0) || dt > kMaxDt ||
      !std::isnormal(static_cast<float>(dt)))
    return text.substr(0, 40) + " is outside (0, 0.1]: a frame time must be finite, above 0 and at most 0.1 s";
  return {};
}

const std::map<std::string, AutoplaySkill> kSkills = {{"expert", AutoplaySkill::Expert},
                                                      {"casual", AutoplaySkill::Casual}};

// What the command line holds besides Options: values whose presence matters, and texts that are
// read after parsing.
struct Given {
  long long frames = 0;
  int levels = 0;
  int debugLevel = 0;
  std::string size;
  std::string skill;
  CLI::Option* framesOpt = nullptr;
  CLI::Option* levelsOpt = nullptr;
  CLI::Option* debugOpt = nullptr;
  CLI::Option* sizeOpt = nullptr;
  CLI::Option* skillOpt = nullptr;
};

// The one list of options, in the order --help and the manual page show them.
void AddOptions(CLI::App& cli, Options& out, Given& given) {
  cli.set_help_flag("-h,--help", "print this help and exit");
  cli.add_flag("--headless", out.headless, "no window and no GL; fixed frame time");
  cli.add_option("--dt", out.dt, "frame time in headless mode, above 0 and at most 0.1 (default 1/60)")
      ->type_name("SECONDS")
      ->check(CLI::Validator(CheckFrameTime, ""));
  given.framesOpt =
      cli.add_option("--frames", given.frames, "stop after N frames")->type_name("N")->check(WholeNumber(0LL, kMaxFrames));
  cli.add_option("--seed", out.seed, "seed of the shared random generator")
      ->type_name("N")
      ->check(WholeNumber<uint64_t>(0, UINT64_MAX));
  cli.add_option("--save-dir", out.saveDir, "settings, analytics journal and log")->type_name("DIR");
  cli.add_option("--assets", out.assets, "content folder (default: the installed one, else the source tree's)")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""));
  cli.set_version_flag("--version", "ink-titans " INK_VERSION, "print the version and exit");
  cli.add_flag("--autoplay", out.autoplay, "the built-in player plays");
  given.skillOpt = cli.add_option("--autoplay-skill", given.skill, "expert (default) or casual")
                       ->type_name("SKILL")
                       ->check(CLI::Validator(
                           [](const std::string& text) -> std::string {
                             return kSkills.contains(text) ? ""
                                                           : "must be expert or casual (got \"" + text.substr(0, 40) + "\")";
                           },
                           ""));
  given.levelsOpt = cli.add_option("--levels", given.levels, "stop after N finished levels")
                        ->type_name("N")
                        ->check(WholeNumber(1, INT_MAX));
  cli.add_option("--report", out.report, "one JSON object per finished level")->type_name("FILE")->check(FileName());
  cli.add_option("--screenshot", out.screenshot, "write the last rendered frame as PNG (works without a display)")
      ->type_name("FILE")
      ->check(FileName());
  given.sizeOpt =
      cli.add_option("--size", given.size, "window size, or the offscreen picture's size (default 450x800)")
          ->type_name("WxH");
  cli.add_flag("--check-assets", out.checkAssets, "validate content and exit");
  cli.add_flag("--mute", out.mute, "start with sound and music off, for this run only");
  given.debugOpt = cli.add_option("--debug-level", given.debugLevel,
                                  "debug mode, starting at level counter N (keys W win, E lose, Space re-applies the "
                                  "colour scheme; the gun's aim line shows)")
                       ->type_name("N")
                       ->check(WholeNumber(0, INT_MAX));
  cli.add_flag("--free-draw", out.freeDraw, "development: both mouse buttons draw ink-free strokes until Space");
}

constexpr const char* kAbout = "Ink Titans: draw a weapon, stop the titans.";

// Text for a manual page line: backslashes and hyphens escaped, no line read as a request.
std::string Roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{kAbout};
  Given given;
  AddOptions(cli, out, given);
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
  const std::string& size = given.size;
  CLI::Option* sizeOpt = given.sizeOpt;
  if (*sizeOpt && !ParseSize(size, out.width, out.height)) {
    std::cerr << "--size: expected WIDTHxHEIGHT, each from " << kMinSide << " to " << kMaxSide << " pixels, got \""
              << size << "\"\nRun with --help for more information.\n";
    return 2;
  }
  if (*given.framesOpt) out.frames = given.frames;
  if (*given.levelsOpt) out.levels = given.levels;
  if (*given.debugOpt) out.debugLevel = given.debugLevel;
  if (*given.skillOpt) out.autoplaySkill = kSkills.at(given.skill);
  return std::nullopt;
}

std::string ManPage() {
  CLI::App cli{kAbout};
  Options options;
  Given given;
  AddOptions(cli, options, given);
  std::string page = ".TH INK\\-TITANS 6 \"" INK_RELEASE_DATE "\" \"ink\\-titans " INK_VERSION "\" \"Games\"\n"
                     ".SH NAME\n"
                     "ink\\-titans \\- draw a weapon with your finger and stop the giant titans\n"
                     ".SH SYNOPSIS\n"
                     ".B ink\\-titans\n"
                     "[\\fIOPTION\\fR]...\n"
                     ".SH DESCRIPTION\n"
                     "A portrait action game. Trace the weapon shown on the paper before the ink runs out: the "
                     "drawing becomes the gun, and giant titans walk at it. Drag to aim; the gun fires on its own "
                     "whenever its sight is on a titan. Without options the game plays in a window.\n"
                     ".SH OPTIONS\n";
  for (const CLI::Option* option : cli.get_options()) {
    std::string names;
    for (const std::string& s : option->get_snames()) names += (names.empty() ? "" : ", ") + Roff("-" + s);
    for (const std::string& l : option->get_lnames()) names += (names.empty() ? "" : ", ") + Roff("--" + l);
    page += ".TP\n\\fB" + names + "\\fR";
    if (option->get_type_size() != 0) page += " \\fI" + Roff(option->get_type_name()) + "\\fR";
    page += "\n" + Roff(option->get_description()) + "\n";
  }
  page += ".SH FILES\n"
          ".TP\n"
          "\\fI$XDG_DATA_HOME/ink\\-titans/settings.db\\fR\n"
          "Progress, kept by the game (else under \\fI~/.local/share/ink\\-titans\\fR); \\fB\\-\\-save\\-dir\\fR "
          "chooses another folder.\n"
          ".TP\n"
          "\\fI$XDG_STATE_HOME/ink\\-titans/ink\\-titans.log\\fR\n"
          "The log (else under \\fI~/.local/state/ink\\-titans\\fR, or in the folder \\fB\\-\\-save\\-dir\\fR "
          "names).\n"
          ".SH EXIT STATUS\n"
          "0 when the run ended as asked, 1 when its output could not be written or another copy uses the save "
          "folder, 2 for a bad argument or invalid content.\n";
  return page;
}

}  // namespace app

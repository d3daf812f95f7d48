// The command line: numbers are read strictly, out-of-range values are refused with readable
// bounds, and nothing wraps around into range; which frame times and player skills a run accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "app/options.h"
#include "tests/app/parse_options.h"

namespace {

using app_test::Parse;
using app_test::Parsed;

TEST(Options, NumbersOutOfRangeAreRefusedWithReadableBounds) {
  // The large values sit just past a type's end: 18446744073709551616 is 2 to the 64th and
  // 2147483648 is 2 to the 31st. A reader that wrapped would turn the first into seed 0 and seed
  // -1 into the largest seed, both of which look valid.
  const std::vector<std::vector<std::string>> refused = {
      {"--seed", "-1"}, {"--seed", "18446744073709551616"}, {"--seed", ""},         {"--seed", "1.5"},
      {"--frames", "-1"}, {"--frames", "99999999999999999999"}, {"--levels", "0"}, {"--debug-level", "-1"},
      {"--debug-level", "2147483648"},
  };
  for (const auto& args : refused) {
    const Parsed p = Parse(args);
    EXPECT_EQ(p.status, 2) << args[0] << " " << args[1];
    EXPECT_NE(p.errors.find(args[0] + ": must be a whole number from "), std::string::npos) << p.errors;
    EXPECT_LT(p.errors.size(), 300u) << p.errors;
  }
}

TEST(Options, TheWholeRangeIsTaken) {
  // One less than the refused 18446744073709551616 and 2147483648, so both sides of those two
  // limits are covered. Zero is valid for --frames although --levels refuses it.
  const Parsed top = Parse({"--seed", "18446744073709551615", "--frames", "0", "--debug-level", "2147483647"});
  // An empty status means the options were taken and the run may go on; a status of 0, which
  // --help gives, holds a value and would fail here too.
  ASSERT_FALSE(top.status) << top.errors;
  EXPECT_EQ(top.options.seed, UINT64_MAX);
  EXPECT_EQ(top.options.frames, 0);
  EXPECT_EQ(top.options.debugLevel, 2147483647);
}

struct DtCase {
  const char* text;
  bool accepted;
};

// Cases are named by index, case0 and so on, because gtest test names take only letters, digits
// and underscores, and texts such as -0.01 would break that.
class FrameTime : public testing::TestWithParam<DtCase> {};

// A frame time must be finite, above 0 and at most 0.1 s.
INSTANTIATE_TEST_SUITE_P(Values, FrameTime,
                         testing::Values(DtCase{"0.016666", true}, DtCase{"0.008333", true}, DtCase{"0.05", true},
                                         DtCase{"0.1", true}, DtCase{"0.0001", true}, DtCase{"0.1001", false},
                                         DtCase{"1", false}, DtCase{"0", false}, DtCase{"-0.01", false},
                                         DtCase{"nan", false}, DtCase{"NaN", false}, DtCase{"inf", false},
                                         DtCase{"-inf", false}, DtCase{"abc", false}, DtCase{"0.05x", false}),
                         [](const testing::TestParamInfo<DtCase>& info) { return "case" + std::to_string(info.index); });

TEST_P(FrameTime, IsAcceptedOnlyWhenFiniteAboveZeroAndAtMostATenth) {
  const DtCase c = GetParam();
  // Parse collects std::cerr alone, so stdout is captured around it and the two are joined; the
  // check then holds whichever stream carries the message.
  testing::internal::CaptureStdout();
  const Parsed p = Parse({"--headless", "--dt", c.text});
  const std::string said = testing::internal::GetCapturedStdout() + p.errors;
  if (c.accepted) {
    EXPECT_FALSE(p.status.has_value()) << c.text << ": " << said;
    EXPECT_FLOAT_EQ(p.options.dt, std::stof(c.text));
  } else {
    EXPECT_EQ(p.status, 2) << c.text;
    EXPECT_NE(said.find("--dt"), std::string::npos) << said;
  }
}

// A number outside the range is told apart from text that is no number at all.
TEST(FrameTimeMessage, SaysWhetherTheNumberIsOutOfRangeOrNoNumber) {
  // 1e40 is too big for a float and 1e400 for a double too, while 1e-50 becomes 0 as a float. They
  // are still numbers, so the message has to quote them as typed and call them out of range.
  const struct {
    const char* text;
    const char* said;
  } cases[] = {
      {"1e40", "1e40 is outside (0, 0.1]"}, {"1e400", "1e400 is outside (0, 0.1]"},
      {"1e-50", "1e-50 is outside (0, 0.1]"}, {"-1e40", "-1e40 is outside (0, 0.1]"},
      {"abc", "'abc' is not a number"},     {"", "'' is not a number"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    const Parsed p = Parse({"--headless", "--dt", c.text});
    const std::string said = testing::internal::GetCapturedStdout() + p.errors;
    EXPECT_EQ(p.status, 2) << c.text;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

// An empty file name would make a run that writes nothing look like one that succeeded.
TEST(Options, OutputFilesNeedANonEmptyName) {
  for (const char* option : {"--screenshot", "--report"}) {
    const Parsed p = Parse({"--headless", option, ""});
    EXPECT_EQ(p.status, 2) << option;
    EXPECT_NE(p.errors.find(std::string(option) + ": needs a file name"), std::string::npos) << p.errors;
  }
  EXPECT_FALSE(Parse({"--screenshot", "shot.png", "--report", "r.jsonl"}).status);
}

TEST(AutoplaySkill, ExpertUnlessCasualIsAskedAndNothingElse) {
  EXPECT_EQ(Parse({"--autoplay"}).options.autoplaySkill, app::AutoplaySkill::Expert);
  EXPECT_EQ(Parse({"--autoplay-skill", "casual"}).options.autoplaySkill, app::AutoplaySkill::Casual);
  EXPECT_EQ(Parse({"--autoplay-skill", "expert"}).options.autoplaySkill, app::AutoplaySkill::Expert);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--autoplay-skill", "pro"}).status, 2);
  testing::internal::GetCapturedStdout();
}

// The options --help lists: every one is in the README's command line and in the manual page, which
// are written from the same list; and no choice is shown as the option library's own notation.
TEST(Options, HelpReadmeAndManualPageNameTheSameOptions) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}).status, 0);
  const std::string help = testing::internal::GetCapturedStdout();
  std::set<std::string> listed;
  const std::regex option(R"(--[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    listed.insert(it->str());
  // Without a lower bound, an empty help text or a pattern that matched nothing would let the loop
  // over the names pass unchecked.
  EXPECT_GE(listed.size(), 15u) << help;
  for (const char* internal : {"->", "ENUM", "TEXT", "INT", "UINT", "FLOAT", "{"})
    EXPECT_EQ(help.find(internal), std::string::npos) << internal << " in\n" << help;

  std::ifstream in(std::string(INK_SOURCE_DIR) + "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), {});
  const size_t from = readme.find("## Command line");
  ASSERT_NE(from, std::string::npos);
  // The section ends at the next second-level heading. If none follows, find gives npos, and npos
  // - from still reaches past the end, so substr takes the rest.
  const std::string commandLine = readme.substr(from, readme.find("\n## ", from + 1) - from);
  const std::string page = app::ManPage();
  for (const std::string& name : listed) {
    // The spaces on both sides keep --autoplay from being found inside --autoplay-skill.
    EXPECT_NE(commandLine.find(" " + name + " "), std::string::npos) << name << " is not in the README";
    std::string escaped;
    // Hyphens are escaped in the page's roff text, so --dt is looked for as \-\-dt. The \fR after
    // it marks the end of the name, so a longer option cannot stand in for a shorter one.
    for (const char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(escaped + "\\fR"), std::string::npos) << name << " is not in the manual page";
  }
  // rfind with position 0 can match at the start alone, so the page has to begin with this title
  // line.
  EXPECT_EQ(page.rfind(".TH INK\\-TITANS 6 ", 0), 0u) << page.substr(0, 80);
}

}  // namespace

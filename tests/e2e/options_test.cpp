// The command line: which frame times and player skills a run accepts, and that a refused value
// stops with status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// An empty exit means that the run may go on; a value is the status to stop with.
struct Parsed {
  std::optional<int> exit;
  app::Options options;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ink-titans");
  std::vector<char*> argv;
  // argv borrows the characters of args, which must therefore stay unchanged until the parser
  // returns.
  for (std::string& a : args) argv.push_back(a.data());
  Parsed out;
  out.exit = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), out.options);
  return out;
}

struct DtCase {
  const char* text;
  bool accepted;
};

// An empty fixture that carries one case at a time; the fifteen values become separate tests,
// case0 to case14, so a failure names its value's position.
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
  // Parse() leaves both streams alone, so capturing has to begin before it is called.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const Parsed p = Parse({"--headless", "--dt", c.text});
  // Both captures end here, ahead of the checks, and their joined text serves as the failure
  // message as well as the place to look for the option's name.
  const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  if (c.accepted) {
    EXPECT_FALSE(p.exit.has_value()) << c.text << ": " << said;
    EXPECT_FLOAT_EQ(p.options.dt, std::stof(c.text));
  } else {
    // A refusal must both return 2 and name --dt, so that the player can tell which argument was
    // wrong.
    EXPECT_EQ(p.exit, 2) << c.text;
    EXPECT_NE(said.find("--dt"), std::string::npos) << said;
  }
}

TEST(AutoplaySkill, ExpertUnlessCasualIsAskedAndNothingElse) {
  EXPECT_EQ(Parse({"--autoplay"}).options.autoplaySkill, app::AutoplaySkill::Expert);
  EXPECT_EQ(Parse({"--autoplay-skill", "casual"}).options.autoplaySkill, app::AutoplaySkill::Casual);
  EXPECT_EQ(Parse({"--autoplay-skill", "expert"}).options.autoplaySkill, app::AutoplaySkill::Expert);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--autoplay-skill", "pro"}).exit, 2);
  // The text is discarded, but each capture still has to be ended: GoogleTest allows one at a time
  // per stream, and a later test could not start its own.
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
}

}  // namespace

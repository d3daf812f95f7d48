// A page's address as command-line options: the game's parameters become their options, escapes
// are undone, other parameters are left out, and what the command line refuses is refused with
// its own message.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/page_query.h"
#include "tests/app/parse_options.h"

namespace {

using Args = std::vector<std::string>;

TEST(PageQuery, GameParametersBecomeTheirOptions) {
  // A flag with an empty value becomes the bare flag, but a non-empty one stays joined, as in
  // --mute=false. For seed, a missing value gives the option alone and an empty one an empty
  // argument. Names are unescaped too (%61 is a), an incomplete escape such as %2 stays as it is,
  // and headless is dropped although the command line knows it.
  const std::vector<std::pair<std::string, Args>> cases = {
      {"", {}},
      {"?", {}},
      {"?autoplay", {"--autoplay"}},
      {"autoplay&mute", {"--autoplay", "--mute"}},
      {"?autoplay&autoplay-skill=casual&seed=7", {"--autoplay", "--autoplay-skill", "casual", "--seed", "7"}},
      {"?levels=3&debug-level=2", {"--levels", "3", "--debug-level", "2"}},
      {"?mute=", {"--mute"}},
      {"?mute=false", {"--mute=false"}},
      {"?seed", {"--seed"}},
      {"?seed=", {"--seed", ""}},
      {"?autoplay-skill=ca%73ual", {"--autoplay-skill", "casual"}},
      {"?seed=1%2", {"--seed", "1%2"}},
      {"?seed=a+b", {"--seed", "a b"}},
      {"?utm_source=x&headless&save-dir=/tmp&v=3&&autoplay", {"--autoplay"}},
      {"?%61utoplay", {"--autoplay"}},
  };
  for (const auto& [query, expected] : cases) EXPECT_EQ(app::ArgumentsFromQuery(query), expected) << query;
}

using app_test::Parsed;

Parsed ParseQuery(const std::string& query) { return app_test::Parse(app::ArgumentsFromQuery(query)); }

TEST(PageQuery, OptionsAreCheckedAsOnTheCommandLine) {
  const Parsed good = ParseQuery("?autoplay&autoplay-skill=casual&seed=42&mute&levels=2&debug-level=5");
  EXPECT_EQ(good.status, std::nullopt) << good.errors;
  EXPECT_TRUE(good.options.autoplay);
  EXPECT_EQ(good.options.autoplaySkill, app::AutoplaySkill::Casual);
  EXPECT_EQ(good.options.seed, 42u);
  EXPECT_TRUE(good.options.mute);
  EXPECT_EQ(good.options.levels, 2);
  EXPECT_EQ(good.options.debugLevel, 5);
  EXPECT_FALSE(good.options.headless);

  // ?seed turns into --seed with nothing after it, which leaves the refusal to the option reader.
  for (const std::string query : {"?seed=-1", "?levels=0", "?seed", "?autoplay-skill=pro", "?debug-level=x"}) {
    const Parsed bad = ParseQuery(query);
    EXPECT_EQ(bad.status, 2) << query;
    // For ?seed=-1 the = is at 5, so 4 characters from 1 give seed. For ?seed, find gives npos,
    // and npos - 1 still covers the rest of the text.
    const std::string name = query.substr(1, query.find('=') - 1);
    EXPECT_NE(bad.errors.find("--" + name), std::string::npos) << query << ": " << bad.errors;
  }
}

}  // namespace

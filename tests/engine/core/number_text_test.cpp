/*
 * Checks that ShortestText writes a float in the fewest characters that read back as the same
 * value, first on chosen cases and then, where the library offers it, against std::to_chars.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace eng {
namespace {

TEST(ShortestText, WritesTheShortestFormThatReadsBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {0.02f, "0.02"},
      {0.02f + 0.02f, "0.04"},
      {0.02f + 0.02f + 0.02f, "0.06"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {100000.0f, "1e+05"},
      {12345678.0f, "12345678"},
      {123456790.0f, "123456792"},
      {1e10f, "1e+10"},
      {1.5e-7f, "1.5e-07"},
      {0.001f, "0.001"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  // The shorter of plain and exponent form is expected: 100000 becomes "1e+05", but 12345678 stays
  // plain. 123456790 gives "123456792" because floats of that size are 8 apart and that is the
  // value stored.
  for (const auto& c : cases) EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
}

#if defined(__cpp_lib_to_chars)
// Where the library has the float std::to_chars, ours must write the same bytes: stored records
// written by either build read back and compare equal.
TEST(ShortestText, MatchesTheLibraryOnASpreadOfFloats) {
  std::vector<float> values;
  // Steps through the bit patterns from the smallest positive float up to just below infinity,
  // about 53,000 values of every magnitude.
  for (uint32_t bits = 1; bits < 0x7f800000u; bits += 40009u) values.push_back(std::bit_cast<float>(bits));
  // At a power of two the gap to the next float below is half the gap above, so the range that
  // rounds to it is uneven.
  for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));  // the lopsided ranges
  float step = 0.0f;
  for (int i = 0; i < 500; ++i) values.push_back(step += 0.02f);
  int mismatches = 0;
  for (float v : values) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    // to_chars writes no terminating zero, so the end pointer marks the length.
    const std::string expected(buffer, end);
    // The count goes up only on a mismatch; the first ten are printed and the rest only counted.
    if (ShortestText(v) != expected && ++mismatches <= 10)
      ADD_FAILURE() << "bits " << std::bit_cast<uint32_t>(v) << ": " << ShortestText(v) << " != " << expected;
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size();
}
#endif

}  // namespace
}  // namespace eng

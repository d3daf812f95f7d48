#include "engine/core/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <optional>
#include <sstream>

namespace eng {

namespace {

// A decimal number: `digits` (no leading or trailing zeros, at least one digit) times a power of
// ten, with `exponent` the power of the first digit (1.25 has digits "125" and exponent 0).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Written in the classic locale, so a locale set by anyone else never changes the decimal point.
Decimal Rounded(float value, int significant) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::scientific;
  out.precision(significant - 1);
  out << static_cast<double>(value);
  const std::string text = out.str();
  Decimal d;
  const auto e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
  d.exponent = std::stoi(text.substr(e + 1));
  return d;
}

// The float the decimal reads back as; none when it is out of the float's range. Written as whole
// digits and an exponent, the text has no decimal point for a locale to change.
std::optional<float> Parse(const Decimal& d) {
  const std::string text = d.digits + "e" + std::to_string(d.exponent + 1 - static_cast<int>(d.digits.size()));
  const float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

Decimal Trimmed(Decimal d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The neighbour of `d` one unit away in its last digit (`step` is +1 or -1), keeping the count of
// digits where it can; empty digits when stepping below the smallest number of that length.
// Trailing zeros stay: they are what places the last digit.
Decimal Neighbour(Decimal d, int step) {
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (step > 0) {
    while (i >= 0 && s[i] == '9') s[i--] = '0';
    if (i < 0) {
      s.insert(s.begin(), '1');
      ++d.exponent;
    } else {
      ++s[i];
    }
  } else {
    while (i >= 0 && s[i] == '0') s[i--] = '9';
    if (i < 0) return {};
    --s[i];
    if (s[0] == '0') {
      if (s.size() == 1) return {};
      s.erase(s.begin());
      --d.exponent;
    }
  }
  return d;
}

// The fewest significant digits that read back to `value` (a positive finite float); of those, the
// one nearest to it.
Decimal Shortest(float value) {
  for (int n = 1; n < 9; ++n) {
    const Decimal nearest = Rounded(value, n);
    if (Parse(nearest) == value) return Trimmed(nearest);
    // Next to a power of two the range that reads back is lopsided: the nearest n-digit number can
    // miss it while its neighbour on the wide side hits.
    for (int step : {-1, 1}) {
      const Decimal other = Neighbour(nearest, step);
      if (!other.digits.empty() && other.digits.size() <= static_cast<size_t>(n) && Parse(other) == value)
        return Trimmed(other);
    }
  }
  return Trimmed(Rounded(value, 9));
}

// A whole number is written with all its digits, exactly as the float holds it (123456792, not
// 123456790), as printf's %.0f would.
std::string Fixed(const Decimal& d, float value) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent >= n - 1) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed;
    out.precision(0);
    out << static_cast<double>(value);
    return out.str();
  }
  return d.digits.substr(0, static_cast<size_t>(d.exponent) + 1) + "." + d.digits.substr(static_cast<size_t>(d.exponent) + 1);
}

std::string Scientific(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

}  // namespace

std::string ShortestText(float value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0.0f) return sign + "0";
  const Decimal d = Shortest(std::fabs(value));
  const std::string fixed = Fixed(d, std::fabs(value));
  const std::string scientific = Scientific(d);
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace eng

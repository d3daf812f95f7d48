#include "app/page_query.h"

#include <array>

namespace app {
namespace {

// Undoes the address's escapes: "%20" and '+' are spaces; a '%' not followed by two hex digits
// stays as it is.
std::string Decode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

constexpr std::array<std::string_view, 2> kFlags = {"autoplay", "mute"};
constexpr std::array<std::string_view, 4> kValued = {"autoplay-skill", "seed", "levels", "debug-level"};

template <class List>
bool In(const List& list, std::string_view name) {
  for (std::string_view n : list)
    if (n == name) return true;
  return false;
}

}  // namespace

std::vector<std::string> ArgumentsFromQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::vector<std::string> args;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    const size_t eq = part.find('=');
    const std::string name = Decode(part.substr(0, eq));
    const bool hasValue = eq != std::string_view::npos;
    const std::string value = hasValue ? Decode(part.substr(eq + 1)) : std::string();
    if (In(kFlags, name)) {
      // "?mute" and "?mute=" switch it on; any other value is the flag's to judge ("?mute=false").
      args.push_back("--" + name + (value.empty() ? "" : "=" + value));
    } else if (In(kValued, name)) {
      args.push_back("--" + name);
      if (hasValue) args.push_back(value);  // "?seed" alone is a missing value, as "--seed" is
    }
  }
  return args;
}

}  // namespace app

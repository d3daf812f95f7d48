/*
 * Walks JSON text by hand, without building a document from it, and cuts out the members of an
 * object or the elements of a list as the text spells them. StringEnd and ValueEnd find where a
 * token stops, Compact strips the whitespace between tokens, and the two public functions step
 * over colons and commas between them. The grammar is not checked on the way, so the input has to
 * have passed a real parser first.
 */
#include "game/state/json_as_written.h"

#include <nlohmann/json.hpp>

namespace Tolvik::Utils {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(std::string_view text, size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// The end of the string that opens at `at`.
size_t StringEnd(std::string_view text, size_t at) {
  // The character after a backslash is passed unread, so an escaped quote does not end the string.
  for (++at; at < text.size(); ++at) {
    if (text[at] == '\\')
      ++at;
    else if (text[at] == '"')
      return at + 1;
  }
  return text.size();
}

// The end of the value that starts at `at`.
size_t ValueEnd(std::string_view text, size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '"') return StringEnd(text, at);
  if (text[at] == '{' || text[at] == '[') {
    int depth = 0;
    // Strings are jumped whole, so a bracket inside one does not count: in {"a":"}"} the depth
    // goes to 1, the quoted brace is passed over, and only the last brace brings it back to 0.
    while (at < text.size()) {
      const char c = text[at];
      if (c == '"') {
        at = StringEnd(text, at);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++at;
      if (depth == 0) return at;
    }
    return at;
  }
  while (at < text.size() && !IsSpace(text[at]) && text[at] != ',' && text[at] != '}' && text[at] != ']') ++at;
  return at;
}

// The text without the whitespace between its tokens; strings keep every byte.
std::string Compact(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (text[at] == '"') {
      const size_t end = StringEnd(text, at);
      out.append(text.substr(at, end - at));
      at = end;
    } else {
      if (!IsSpace(text[at])) out += text[at];
      ++at;
    }
  }
  return out;
}

// Where the first token of the text begins, past whitespace and a byte-order mark.
size_t Start(std::string_view text) {
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  return SkipSpace(text, at);
}

}  // namespace

std::vector<WrittenMember> MembersAsWritten(std::string_view text) {
  std::vector<WrittenMember> members;
  size_t at = Start(text);
  if (at >= text.size() || text[at] != '{') return members;
  at = SkipSpace(text, at + 1);
  while (at < text.size() && text[at] == '"') {
    WrittenMember m;
    const size_t keyEnd = StringEnd(text, at);
    m.keyText = std::string(text.substr(at, keyEnd - at));
    const nlohmann::json key = nlohmann::json::parse(m.keyText, nullptr, false);
    if (key.is_string()) m.key = key.get<std::string>();
    at = SkipSpace(text, keyEnd);
    if (at >= text.size() || text[at] != ':') break;
    at = SkipSpace(text, at + 1);
    const size_t valueEnd = ValueEnd(text, at);
    m.value = Compact(text.substr(at, valueEnd - at));
    members.push_back(std::move(m));
    at = SkipSpace(text, valueEnd);
    if (at < text.size() && text[at] == ',') at = SkipSpace(text, at + 1);
  }
  return members;
}

std::vector<std::string> ElementsAsWritten(std::string_view text) {
  std::vector<std::string> elements;
  size_t at = Start(text);
  if (at >= text.size() || text[at] != '[') return elements;
  at = SkipSpace(text, at + 1);
  while (at < text.size() && text[at] != ']') {
    const size_t end = ValueEnd(text, at);
    // An empty value means `at` stands on a delimiter; without this exit the loop would never
    // advance.
    if (end == at) break;
    elements.push_back(Compact(text.substr(at, end - at)));
    at = SkipSpace(text, end);
    if (at < text.size() && text[at] == ',') at = SkipSpace(text, at + 1);
  }
  return elements;
}

}  // namespace Tolvik::Utils

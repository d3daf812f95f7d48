// The members of a JSON object, or the elements of a JSON list, as a text writes them: what a
// record keeps of members it does not know, so that writing it again changes none of their bytes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tolvik::Utils {

struct WrittenMember {
  std::string key;      // the key as it reads (escapes resolved), to tell known members from others
  std::string keyText;  // the key as written, quotes included
  std::string value;    // the value as written, without whitespace between its tokens
};

// `text` must be valid JSON (the caller has parsed it already); anything that is not an object,
// or not a list, gives an empty result.
std::vector<WrittenMember> MembersAsWritten(std::string_view text);
std::vector<std::string> ElementsAsWritten(std::string_view text);

}  // namespace Tolvik::Utils

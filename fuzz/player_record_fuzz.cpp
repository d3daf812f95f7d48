// Feeds the stored player record's reader arbitrary text. Whatever it accepts must write back to
// a text that reads as the same record: a save must survive being loaded and saved again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/state/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = Tolvik::Utils::PlayerDataFromJson(text, &error);
  if (!record) return 0;
  const std::string stored = Tolvik::Utils::ToJson(*record);
  const auto again = Tolvik::Utils::PlayerDataFromJson(stored);
  if (!again || !(*again == *record) || Tolvik::Utils::ToJson(*again) != stored) __builtin_trap();
  return 0;
}

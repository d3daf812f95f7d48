/*
 * Grows upgrade prices and converts the player record to and from JSON. ToJson builds the text by
 * hand, which fixes the member order and the form of floats. PlayerDataFromJson parses with
 * nlohmann::json and fills a fresh record through the Read helpers. A helper that meets a bad
 * value throws Damaged, which is caught there and becomes an empty result with a reason.
 */
#include "game/state/player_data.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/number_text.h"
#include "game/state/saturating.h"

namespace Tolvik::Utils {

void PlayerUpgradeData::Upgrade() {
  stepUpgrade += 0.02f;
  // The base grows first, and the cost then rises by the grown base. From 20 and 110, 20 / 6 is 3,
  // so the base becomes 23 and the cost 133; the next purchase gives 26 and 159. Integer division
  // means a base from 0 to 5 no longer grows.
  costMultiply = SaturatingAdd(costMultiply, costMultiply / 6);
  upgradeLevel = SaturatingAdd(upgradeLevel, 1);
  upgradeCost = SaturatingAdd(upgradeCost, costMultiply);
}

std::string FloatToJson(float value) {
  if (!std::isfinite(value)) return "0.0";  // JSON has no infinities; a step never gets there
  std::string text = eng::ShortestText(value);
  // The point has to go before an exponent: 1e+20 becomes 1.0e+20, while 3 becomes 3.0. Without an
  // exponent, substr takes the whole text as the mantissa.
  const auto exponent = text.find('e');
  const std::string mantissa = text.substr(0, exponent);
  if (mantissa.find('.') == std::string::npos)
    text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
  return text;
}

std::string ToJson(const PlayerData& data) {
  std::string out = "{";
  auto member = [&out](const char* key, const std::string& value) {
    // Before the first member the text is just the opening brace, so only later members get a
    // comma.
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
    out += value;
  };
  member("LevelForOpenNewWeapon", std::to_string(data.LevelForOpenNewWeapon));
  member("LevelStartProgressForOpenNewWeapon", std::to_string(data.LevelStartProgressForOpenNewWeapon));
  member("equippedHatID", std::to_string(data.equippedHatID));
  member("equippedWeaponID", std::to_string(data.equippedWeaponID));
  std::string tracks = "[";
  for (const PlayerUpgradeData& t : data.playerUpgradeData) {
    if (tracks.size() > 1) tracks += ',';
    tracks += "{\"costMultiply\":" + std::to_string(t.costMultiply) + ",\"stepUpgrade\":" + FloatToJson(t.stepUpgrade) +
              ",\"upgradeLevel\":" + std::to_string(t.upgradeLevel) + ",\"upgradeCost\":" + std::to_string(t.upgradeCost) +
              "}";
  }
  tracks += ']';
  member("playerUpgradeData", tracks);
  member("allLevelComplete", data.allLevelComplete ? "true" : "false");
  member("money", std::to_string(data.money()));
  out += '}';
  return out;
}

namespace {

using nlohmann::json;

struct Damaged {
  std::string why;
};

// `lowest` is the least value the game can live with: a balance or a price below zero would let a
// purchase pay the player.
void ReadInt(const json& object, const char* key, int32_t& out, int32_t lowest = std::numeric_limits<int32_t>::min()) {
  const auto it = object.find(key);
  // A missing key leaves `out` untouched, so the caller's starting value stands.
  if (it == object.end()) return;
  if (!it->is_number_integer()) throw Damaged{std::string(key) + " is not a whole number"};
  // Non-negative numbers are parsed as unsigned and compared as uint64_t, since one beyond the
  // int64_t range could turn negative in a signed read. That branch can skip `lowest` because no
  // caller passes one above 0.
  if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}
                               : (it->get<int64_t>() < lowest || it->get<int64_t>() > std::numeric_limits<int32_t>::max()))
    throw Damaged{std::string(key) + " is out of range"};
  out = static_cast<int32_t>(it->get<int64_t>());
}

void ReadFloat(const json& object, const char* key, float& out) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_number()) throw Damaged{std::string(key) + " is not a number"};
  const float value = it->get<float>();
  // A number that is valid JSON but too large for a float, such as 1e300, ends up infinite and is
  // refused here.
  if (!std::isfinite(value)) throw Damaged{std::string(key) + " is out of range"};
  out = value;
}

void ReadBool(const json& object, const char* key, bool& out) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_boolean()) throw Damaged{std::string(key) + " is not true or false"};
  out = it->get<bool>();
}

}  // namespace

std::optional<PlayerData> PlayerDataFromJson(const std::string& text, std::string* error) {
  // With exceptions turned off, malformed text gives a discarded value, which the first test below
  // turns into a reason.
  const json root = json::parse(text, nullptr, false);
  try {
    if (root.is_discarded()) throw Damaged{"not JSON"};
    if (!root.is_object()) throw Damaged{"not a JSON object"};
    // Filled locally and returned only when complete, so one bad member refuses the whole record.
    PlayerData data;
    ReadInt(root, "LevelForOpenNewWeapon", data.LevelForOpenNewWeapon);
    ReadInt(root, "LevelStartProgressForOpenNewWeapon", data.LevelStartProgressForOpenNewWeapon);
    ReadInt(root, "equippedHatID", data.equippedHatID);
    ReadInt(root, "equippedWeaponID", data.equippedWeaponID);
    // A null list counts as a missing one and leaves the tracks empty.
    if (const auto tracks = root.find("playerUpgradeData"); tracks != root.end() && !tracks->is_null()) {
      if (!tracks->is_array()) throw Damaged{"playerUpgradeData is not a list"};
      for (const json& element : *tracks) {
        if (!element.is_object()) throw Damaged{"playerUpgradeData holds something that is not a track"};
        PlayerUpgradeData track;
        ReadInt(element, "costMultiply", track.costMultiply, 0);
        ReadFloat(element, "stepUpgrade", track.stepUpgrade);
        ReadInt(element, "upgradeLevel", track.upgradeLevel);
        ReadInt(element, "upgradeCost", track.upgradeCost, 0);
        data.playerUpgradeData.push_back(track);
      }
    }
    ReadBool(root, "allLevelComplete", data.allLevelComplete);
    int32_t money = 0;
    ReadInt(root, "money", money, 0);
    data.setMoney(money);
    return data;
  } catch (const Damaged& damaged) {
    if (error) *error = damaged.why;
    return std::nullopt;
  }
}

}  // namespace Tolvik::Utils

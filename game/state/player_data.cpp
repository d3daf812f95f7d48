/*
 * Turns the progress record into its stored JSON text and back, and applies a purchase to an
 * upgrade track. ToJson writes the known members in a fixed order through ObjectWriter, which puts
 * the kept unknown members back behind the ones they followed. PlayerDataFromJson goes over the
 * text in two ways: the parsed tree gives the typed, range-checked values, and MembersAsWritten
 * gives the spelling of the members it does not know. A new member needs a Member call, a Read
 * call and an entry in the key list; without the entry it would be kept as unknown and written
 * twice.
 */
#include "game/state/player_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/number_text.h"
#include "game/state/json_as_written.h"
#include "game/state/saturating.h"

namespace Tolvik::Utils {

void PlayerUpgradeData::Upgrade() {
  stepUpgrade += 0.02f;
  // The base grows first, and the price then rises by the grown base. From the defaults 20 and
  // 110, 20 / 6 is 3 in whole numbers, so the base becomes 23 and the price 133; the next purchase
  // gives 26 and 159. A base of 0 to 5 stays as it is, since its sixth rounds down to 0.
  costMultiply = SaturatingAdd(costMultiply, costMultiply / 6);
  upgradeLevel = SaturatingAdd(upgradeLevel, 1);
  upgradeCost = SaturatingAdd(upgradeCost, costMultiply);
}

std::string FloatToJson(float value) {
  if (!std::isfinite(value)) return "0.0";  // JSON has no infinities; a step never gets there
  std::string text = eng::ShortestText(value);
  const auto exponent = text.find('e');
  const std::string mantissa = text.substr(0, exponent);
  // The fraction has to go before an exponent, not at the end: 3 becomes 3.0, but 1e+20 becomes
  // 1.0e+20.
  if (mantissa.find('.') == std::string::npos)
    text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
  return text;
}

namespace {

// Writes known members in their fixed order, each followed by the kept members that stood after
// it; the kept members that stood first open the object.
class ObjectWriter {
 public:
  // Only a reference to the list is held, so it must outlive the writer.
  explicit ObjectWriter(const std::vector<KeptMember>& kept) : kept_(kept) { Kept(""); }
  void Member(const char* key, const std::string& value) {
    Add('"' + std::string(key) + '"', value);
    Kept(key);
  }
  std::string Close() { return out_ + '}'; }

 private:
  void Add(const std::string& keyText, const std::string& value) {
    // The text starts as a lone brace, so a length above 1 means a member is already there and
    // needs a comma after it.
    if (out_.size() > 1) out_ += ',';
    out_ += keyText;
    out_ += ':';
    out_ += value;
  }
  // Matches by name: a kept member whose `after` names nothing that gets written is left out of
  // the text.
  void Kept(const std::string& after) {
    for (const KeptMember& m : kept_)
      if (m.after == after) Add(m.key, m.value);
  }
  const std::vector<KeptMember>& kept_;
  std::string out_ = "{";
};

}  // namespace

std::string ToJson(const PlayerData& data) {
  ObjectWriter out(data.keptMembers);
  out.Member("LevelForOpenNewWeapon", std::to_string(data.LevelForOpenNewWeapon));
  out.Member("LevelStartProgressForOpenNewWeapon", std::to_string(data.LevelStartProgressForOpenNewWeapon));
  out.Member("equippedHatID", std::to_string(data.equippedHatID));
  out.Member("equippedWeaponID", std::to_string(data.equippedWeaponID));
  std::string tracks = "[";
  for (const PlayerUpgradeData& t : data.playerUpgradeData) {
    if (tracks.size() > 1) tracks += ',';
    ObjectWriter track(t.keptMembers);
    track.Member("costMultiply", std::to_string(t.costMultiply));
    track.Member("stepUpgrade", FloatToJson(t.stepUpgrade));
    track.Member("upgradeLevel", std::to_string(t.upgradeLevel));
    track.Member("upgradeCost", std::to_string(t.upgradeCost));
    tracks += track.Close();
  }
  tracks += ']';
  out.Member("playerUpgradeData", tracks);
  out.Member("allLevelComplete", data.allLevelComplete ? "true" : "false");
  out.Member("money", std::to_string(data.money()));
  return out.Close();
}

namespace {

using nlohmann::json;

// Thrown by the readers below and caught in PlayerDataFromJson, so it never reaches a caller.
struct Damaged {
  std::string why;
};

// `lowest` is the least value the game can live with: a balance or a price below zero would let a
// purchase pay the player.
void ReadInt(const json& object, const char* key, int32_t& out, int32_t lowest = std::numeric_limits<int32_t>::min()) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_number_integer()) throw Damaged{std::string(key) + " is not a whole number"};
  // The parser stores non-negative whole numbers as unsigned, and they are compared at 64 bits
  // before the cast: 4294967297 is refused here instead of wrapping to 1. That branch tests only
  // the upper limit, so `lowest` must be 0 or less.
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
  // A number such as 1e39 fits a double but is infinite as a float, and FloatToJson would then
  // save it as 0.0.
  if (!std::isfinite(value)) throw Damaged{std::string(key) + " is out of range"};
  out = value;
}

void ReadBool(const json& object, const char* key, bool& out) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_boolean()) throw Damaged{std::string(key) + " is not true or false"};
  out = it->get<bool>();
}

// Keep this in the order in which ToJson writes the members. Unknown sorts by position in this
// list, so with another order a record with kept members could come back from a save with them
// rearranged and compare unequal.
constexpr const char* kRecordMembers[] = {"LevelForOpenNewWeapon", "LevelStartProgressForOpenNewWeapon",
                                          "equippedHatID",          "equippedWeaponID",
                                          "playerUpgradeData",      "allLevelComplete",
                                          "money"};
constexpr const char* kTrackMembers[] = {"costMultiply", "stepUpgrade", "upgradeLevel", "upgradeCost"};

// The members of `members` whose keys are not in `known`, each with the known member before it, in
// the order they are saved in: by that member's place in `known`, and as written among those that
// follow the same one. So a saved record reads back as the record it was.
template <size_t N>
std::vector<KeptMember> Unknown(const std::vector<WrittenMember>& members, const char* const (&known)[N]) {
  std::vector<std::pair<size_t, KeptMember>> kept;  // place of `after` in `known`, first when none
  size_t place = 0;
  std::string after;
  // For x, money, y, equippedHatID, z the places are 0 for x, 7 for y (after money) and 3 for z
  // (after equippedHatID), so the sorted order is x, z, y. The sort must be stable, because
  // members that share a place have only their written order to tell them apart.
  for (const WrittenMember& m : members) {
    const auto found = std::find(std::begin(known), std::end(known), m.key);
    if (found != std::end(known)) {
      after = m.key;
      place = static_cast<size_t>(found - std::begin(known)) + 1;
    } else {
      kept.push_back({place, {after, m.keyText, m.value}});
    }
  }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<KeptMember> ordered;
  ordered.reserve(kept.size());
  for (auto& [_, member] : kept) ordered.push_back(std::move(member));
  return ordered;
}

}  // namespace

std::optional<PlayerData> PlayerDataFromJson(const std::string& text, std::string* error) {
  const json root = json::parse(text, nullptr, false);
  try {
    // A failed parse gives a discarded value, not an exception, and it is turned away here. The
    // raw scan further down relies on this, since it expects valid JSON.
    if (root.is_discarded()) throw Damaged{"not JSON"};
    if (!root.is_object()) throw Damaged{"not a JSON object"};
    PlayerData data;
    ReadInt(root, "LevelForOpenNewWeapon", data.LevelForOpenNewWeapon);
    ReadInt(root, "LevelStartProgressForOpenNewWeapon", data.LevelStartProgressForOpenNewWeapon);
    ReadInt(root, "equippedHatID", data.equippedHatID);
    ReadInt(root, "equippedWeaponID", data.equippedWeaponID);
    // A null list counts as a missing one; for the other known members null is the wrong type and
    // makes the whole record damaged.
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
    const std::vector<WrittenMember> members = MembersAsWritten(text);
    data.keptMembers = Unknown(members, kRecordMembers);
    // The track list as written: with a key written twice the last one is the one read.
    const auto written = std::find_if(members.rbegin(), members.rend(),
                                      [](const WrittenMember& m) { return m.key == "playerUpgradeData"; });
    if (written != members.rend() && !data.playerUpgradeData.empty()) {
      const std::vector<std::string> elements = ElementsAsWritten(written->value);
      // Both lists come from the same JSON list, so element i is the spelling of track i.
      for (size_t i = 0; i < elements.size() && i < data.playerUpgradeData.size(); ++i)
        data.playerUpgradeData[i].keptMembers = Unknown(MembersAsWritten(elements[i]), kTrackMembers);
    }
    ReadBool(root, "allLevelComplete", data.allLevelComplete);
    int32_t money = 0;
    ReadInt(root, "money", money, 0);
    data.setMoney(money);
    return data;
  } catch (const Damaged& damaged) {
    // One bad member rejects the whole record: the partly filled `data` is dropped, and the caller
    // gets either a complete record or none.
    if (error) *error = damaged.why;
    return std::nullopt;
  }
}

}  // namespace Tolvik::Utils

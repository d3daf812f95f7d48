// The player's progress record: balance, weapon-unlock progress and the upgrade tracks, with the
// compact JSON form it is stored in.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tolvik::Utils {

// A member of a stored record that this version of the game does not know (a later version wrote
// it), kept as it was written so that saving the record again puts it back where it stood: right
// after the known member named `after`, or first when `after` is empty.
struct KeptMember {
  std::string after;
  std::string key;    // JSON text, quotes included
  std::string value;  // JSON text
  friend bool operator==(const KeptMember&, const KeptMember&) = default;
};

// One upgrade track; its price grows by a sixth of the growth base on every purchase.
struct PlayerUpgradeData {
  int32_t costMultiply = 20;
  float stepUpgrade = 0.0f;
  int32_t upgradeLevel = 1;
  int32_t upgradeCost = 110;
  std::vector<KeptMember> keptMembers;

  void Upgrade();
  friend bool operator==(const PlayerUpgradeData&, const PlayerUpgradeData&) = default;
};

class PlayerData {
 public:
  PlayerData() { playerUpgradeData.reserve(3); }

  int32_t money() const { return money_; }
  void setMoney(int32_t value) { money_ = value; }

  int32_t LevelForOpenNewWeapon = 0;
  int32_t LevelStartProgressForOpenNewWeapon = 0;
  int32_t equippedHatID = 0;
  int32_t equippedWeaponID = 0;
  std::vector<PlayerUpgradeData> playerUpgradeData;
  bool allLevelComplete = false;
  std::vector<KeptMember> keptMembers;

  friend bool operator==(const PlayerData&, const PlayerData&) = default;

 private:
  int32_t money_ = 0;
};

// The stored text: compact, members in declaration order, the balance last, with the kept members
// of a later version where they stood.
std::string ToJson(const PlayerData& data);

// Reads a stored text tolerantly: members that are missing keep their constructed values and
// unknown members are kept as written, in the record and in each track. Text that is not such a record gives no value and, in `error`, why.
std::optional<PlayerData> PlayerDataFromJson(const std::string& text, std::string* error = nullptr);

// Shortest decimal text that reads back to the same float, always with a fractional part.
std::string FloatToJson(float value);

}  // namespace Tolvik::Utils

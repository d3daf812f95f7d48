// The stored player record: the upgrade formula, the exact stored text and tolerant reading.
#include <gtest/gtest.h>

#include "game/state/player_data.h"

using Tolvik::Utils::FloatToJson;
using Tolvik::Utils::PlayerData;
using Tolvik::Utils::PlayerDataFromJson;
using Tolvik::Utils::PlayerUpgradeData;

// Pins down the player record: how a track's price grows, the exact JSON text it is stored as, and
// what the reader accepts or refuses. Upgrade raises the level and the growth amount, then adds
// the new amount to the price, so 110 with growth 20 becomes 133 with growth 23.
// PlayerDataFromJson reads what ToJson writes; it fills gaps with constructed values but rejects
// the whole text when a member has a wrong type or a forbidden value.
TEST(PlayerUpgradeData, PriceTableFromTheDefaults) {
  struct Row {
    int level, cost, multiply;
  };
  const Row table[] = {{1, 110, 20}, {2, 133, 23}, {3, 159, 26}, {4, 189, 30},
                       {5, 224, 35}, {6, 264, 40}, {7, 310, 46}, {8, 363, 53}};
  PlayerUpgradeData track;
  // The values are compared before the upgrade, so the first row describes a newly constructed
  // track.
  for (const Row& row : table) {
    EXPECT_EQ(track.upgradeLevel, row.level);
    EXPECT_EQ(track.upgradeCost, row.cost) << "at level " << row.level;
    EXPECT_EQ(track.costMultiply, row.multiply) << "at level " << row.level;
    track.Upgrade();
  }
}

TEST(PlayerUpgradeData, SmallGrowthBaseNeverGrows) {
  PlayerUpgradeData track;
  track.costMultiply = 5;
  track.upgradeCost = 10;
  // The raise of so small an amount comes to nothing, so each upgrade adds 5: 10 + 4 * 5 = 30.
  for (int i = 0; i < 4; ++i) track.Upgrade();
  EXPECT_EQ(track.costMultiply, 5);
  EXPECT_EQ(track.upgradeCost, 30);
  EXPECT_EQ(track.upgradeLevel, 5);
}

TEST(PlayerUpgradeData, PriceStopsAtTheLargestIntInsteadOfWrapping) {
  PlayerUpgradeData track;
  // Growth compounds, so 200 upgrades go far past 32 bits. Both the amount and the price must stop
  // at the limit.
  for (int i = 0; i < 200; ++i) track.Upgrade();
  EXPECT_EQ(track.upgradeCost, INT32_MAX);
  EXPECT_EQ(track.costMultiply, INT32_MAX);
}

TEST(PlayerDataJson, ExactStoredText) {
  PlayerData data;
  data.LevelForOpenNewWeapon = 2;
  data.playerUpgradeData.push_back(PlayerUpgradeData{});
  PlayerUpgradeData twice;
  twice.Upgrade();
  // Two upgrades lead from 110 to 133 to 159 and from a step of 0.0 to 0.04, as the second track
  // in the text shows.
  twice.Upgrade();
  data.playerUpgradeData.push_back(twice);
  // The writer stores a negative balance as it is, though the reader refuses one.
  data.setMoney(-5);
  // Member order and the lack of spaces are part of the check, so reordering the written members
  // fails here.
  EXPECT_EQ(ToJson(data),
            "{\"LevelForOpenNewWeapon\":2,\"LevelStartProgressForOpenNewWeapon\":0,\"equippedHatID\":0,"
            "\"equippedWeaponID\":0,\"playerUpgradeData\":[{\"costMultiply\":20,\"stepUpgrade\":0.0,"
            "\"upgradeLevel\":1,\"upgradeCost\":110},{\"costMultiply\":26,\"stepUpgrade\":0.04,\"upgradeLevel\":3,"
            "\"upgradeCost\":159}],\"allLevelComplete\":false,\"money\":-5}");
}

TEST(PlayerDataJson, FloatsInShortestFormWithAFraction) {
  EXPECT_EQ(FloatToJson(0.0f), "0.0");
  EXPECT_EQ(FloatToJson(0.02f), "0.02");
  EXPECT_EQ(FloatToJson(3.0f), "3.0");
  EXPECT_EQ(FloatToJson(-1.5f), "-1.5");
  // In exponent form the fraction goes into the mantissa and the exponent has two digits.
  EXPECT_EQ(FloatToJson(1e-7f), "1.0e-07");
  float step = 0.0f;
  // Repeated addition gathers rounding error, so the sum need not be the float nearest to 0.14.
  // The short text must still read back as exactly the same float.
  for (int i = 0; i < 7; ++i) step += 0.02f;
  EXPECT_EQ(std::stof(FloatToJson(step)), step);
}

TEST(PlayerDataJson, RoundTripKeepsEveryMember) {
  PlayerData data;
  data.LevelForOpenNewWeapon = 6;
  data.LevelStartProgressForOpenNewWeapon = 4;
  data.equippedHatID = 3;
  // A negative ID is accepted; the ban on negative numbers covers money and a track's price and
  // growth.
  data.equippedWeaponID = -2;
  data.allLevelComplete = true;
  data.setMoney(INT32_MAX);
  PlayerUpgradeData track;
  for (int i = 0; i < 5; ++i) track.Upgrade();
  data.playerUpgradeData = {track, PlayerUpgradeData{}};
  const auto back = PlayerDataFromJson(ToJson(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
  // Comparing the texts as well shows that a second save would not alter the stored record.
  EXPECT_EQ(ToJson(*back), ToJson(data));
}

TEST(PlayerDataJson, TolerantReading) {
  // A track without its step reads 0.0; missing members keep their constructed values; extra keys
  // change none of them.
  auto a = PlayerDataFromJson(R"({"money":7,"playerUpgradeData":[{"costMultiply":26,"upgradeLevel":3}],"hats":[1]})");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->money(), 7);
  ASSERT_EQ(a->playerUpgradeData.size(), 1u);
  EXPECT_EQ(a->playerUpgradeData[0].stepUpgrade, 0.0f);
  // The price is missing from the text, so the track keeps its default 110 even though its level
  // says 3.
  EXPECT_EQ(a->playerUpgradeData[0].upgradeCost, 110);
  EXPECT_EQ(a->playerUpgradeData[0].costMultiply, 26);

  auto b = PlayerDataFromJson(R"({"LevelForOpenNewWeapon":4})");
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->playerUpgradeData.empty());
  EXPECT_EQ(b->LevelForOpenNewWeapon, 4);
  EXPECT_EQ(b->money(), 0);

  // A null list counts as missing and reads as empty, whereas an object in its place is refused.
  auto c = PlayerDataFromJson(R"({"playerUpgradeData":null,"allLevelComplete":true})");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->playerUpgradeData.empty());
  EXPECT_TRUE(c->allLevelComplete);
}

// A record written by a later version: its unknown members, in the record and in a track, are
// written again where they stood and as they were written; the known ones keep their order and
// form whatever order or spacing the stored text had.
TEST(PlayerDataJson, UnknownMembersAreKeptWhereTheyStand) {
  const struct {
    const char* stored;
    const char* saved;
  } cases[] = {
      {R"({"schemaVersion":3,"LevelForOpenNewWeapon":2,"gems":{"red":[1, 2.50],"note":"a, b}"},)"
       R"("LevelStartProgressForOpenNewWeapon":0,"equippedHatID":0,"equippedWeaponID":0,)"
       R"("playerUpgradeData":[{"costMultiply":23,"maxLevel":9,"stepUpgrade":0.02,"upgradeLevel":2,)"
       R"("upgradeCost":133},{"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110,"x":null}],)"
       R"("allLevelComplete":false,"money":40,"last":123456789012345678901234567890})",
       R"({"schemaVersion":3,"LevelForOpenNewWeapon":2,"gems":{"red":[1,2.50],"note":"a, b}"},)"
       R"("LevelStartProgressForOpenNewWeapon":0,"equippedHatID":0,"equippedWeaponID":0,)"
       R"("playerUpgradeData":[{"costMultiply":23,"maxLevel":9,"stepUpgrade":0.02,"upgradeLevel":2,)"
       R"("upgradeCost":133},{"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110,"x":null}],)"
       R"("allLevelComplete":false,"money":40,"last":123456789012345678901234567890})"},
      // Known members out of order and spaced out: they come back in their own order, and each
      // unknown one after the known member it followed.
      {R"( { "money" : 7 , "gems" : 5 , "LevelForOpenNewWeapon" : 1 } )",
       R"({"LevelForOpenNewWeapon":1,"LevelStartProgressForOpenNewWeapon":0,"equippedHatID":0,)"
       R"("equippedWeaponID":0,"playerUpgradeData":[],"allLevelComplete":false,"money":7,"gems":5})"},
      // Unknown members that followed known ones written out of order, in the record and in a track.
      {R"({"allLevelComplete":true,"b":2,"equippedHatID":3,"a":1,)"
       R"("playerUpgradeData":[{"upgradeLevel":4,"y":0,"costMultiply":21,"x":0}]})",
       R"({"LevelForOpenNewWeapon":0,"LevelStartProgressForOpenNewWeapon":0,"equippedHatID":3,"a":1,)"
       R"("equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":21,"x":0,"stepUpgrade":0.0,"upgradeLevel":4,)"
       R"("y":0,"upgradeCost":110}],"allLevelComplete":true,"b":2,"money":0})"},
  };
  for (const auto& c : cases) {
    const auto data = PlayerDataFromJson(c.stored);
    ASSERT_TRUE(data) << c.stored;
    EXPECT_EQ(ToJson(*data), c.saved) << c.stored;
    // Loading what was saved gives the record back, not just its text.
    const auto again = PlayerDataFromJson(c.saved);
    ASSERT_TRUE(again) << c.saved;
    EXPECT_EQ(*again, *data) << c.stored;
  }
}

TEST(PlayerDataJson, DamagedTextIsRefusedWithAReason) {
  const char* damaged[] = {
      "",                                      // empty
      "{\"money\":5",                          // cut off
      "[1,2]",                                 // not an object
      "{\"money\":\"lots\"}",                  // wrong type
      "{\"money\":1.5}",                       // not whole
      "{\"money\":3000000000}",                // beyond 32 bits
      "{\"playerUpgradeData\":{}}",            // not a list
      "{\"playerUpgradeData\":[3]}",           // not a track
      "{\"allLevelComplete\":1}",              // not a bool
      "{\"playerUpgradeData\":[{\"stepUpgrade\":\"x\"}]}",
      "{\"money\":-1}",                        // a debt the game never makes
      "{\"playerUpgradeData\":[{\"upgradeCost\":-110}]}",  // buying it would pay the player
      "{\"playerUpgradeData\":[{\"costMultiply\":-20}]}",  // the price would fall below zero
  };
  for (const char* text : damaged) {
    // Declared inside the loop, so a reason left by an earlier text cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(PlayerDataFromJson(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

// The non-repeating picker of level indexes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "game/state/random_no_repeate.h"

using Tolvik::Utils::RandomNoRepeate;

// Tests a picker that hands out the numbers 0 to count - 1 from a pool without repeats and refills
// the pool when a draw finds it empty. SetCount fills the pool, draws and RemoveID shrink it, and
// -1 means that nothing could be given.
TEST(RandomNoRepeate, PassesHandOutEveryIdOnceThenRefill) {
  eng::Random::InitState(7);
  RandomNoRepeate picker;
  picker.SetCount(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(picker.GetAvailable(), 0);

  picker.SetCount(3);
  std::set<int> pass;
  for (int i = 0; i < 3; ++i) pass.insert(picker.GetAvailable());
  EXPECT_EQ(pass, (std::set<int>{0, 1, 2}));
  // The last draw leaves the pool empty; the refill waits for the next one.
  EXPECT_TRUE(picker.available().empty());
  const int next = picker.GetAvailable();  // refills from the full set
  EXPECT_GE(next, 0);
  EXPECT_LT(next, 3);
  EXPECT_EQ(picker.available().size(), 2u);
}

TEST(RandomNoRepeate, RemoveSetCountAndPositions) {
  RandomNoRepeate picker;
  picker.SetCount(3);
  // 7 is not in the pool, so removing it changes nothing.
  picker.RemoveID(7);
  EXPECT_EQ(picker.available(), (std::vector<int>{0, 1, 2}));
  picker.RemoveID(1);
  EXPECT_EQ(picker.available(), (std::vector<int>{0, 2}));
  picker.RemoveID(0);
  picker.RemoveID(2);
  EXPECT_TRUE(picker.available().empty());  // removing never refills
  EXPECT_GE(picker.GetAvailable(), 0);      // the next draw does

  picker.SetCount(4);
  EXPECT_EQ(picker.available(), (std::vector<int>{0, 1, 2, 3}));
  // Positions are checked against the count, 4, and a refused one takes nothing from the pool.
  EXPECT_EQ(picker.GetAvailableAtId(4), -1);
  EXPECT_EQ(picker.GetAvailableAtId(-1), -1);
  EXPECT_EQ(picker.available().size(), 4u);
  EXPECT_EQ(picker.GetAvailableAtId(0), 0);
  EXPECT_EQ(picker.available(), (std::vector<int>{1, 2, 3}));
  // The pool holds three numbers, but 3 is below the count of 4, so it is refilled to 0, 1, 2, 3
  // and gives up its last.
  EXPECT_EQ(picker.GetAvailableAtId(3), 3);  // past the pool's end: refilled first
  EXPECT_EQ(picker.available(), (std::vector<int>{0, 1, 2}));
}

TEST(RandomNoRepeate, NothingToHandOutWithoutACount) {
  RandomNoRepeate picker;
  EXPECT_EQ(picker.GetAvailable(), -1);
  // A negative count acts like zero.
  picker.SetCount(-2);
  EXPECT_EQ(picker.GetAvailable(), -1);
  EXPECT_TRUE(picker.available().empty());
}

// The game's generator reproduces the Windows C runtime sequence, per thread.
#include <gtest/gtest.h>

#include <thread>

#include "shell/Random.h"

TEST(Random, SequenceOfSeedOneAndReseed) {
  // First values of the runtime's sequence after srand(1).
  GameSrand(1);
  EXPECT_EQ(GameRand(), 41);
  EXPECT_EQ(GameRand(), 18467);
  EXPECT_EQ(GameRand(), 6334);
  EXPECT_EQ(GameRand(), 26500);
  GameSrand(12345);
  const int a = GameRand();
  GameSrand(12345);
  EXPECT_EQ(GameRand(), a);
}

TEST(Random, EveryThreadStartsAtSeedOne) {
  GameSrand(999);
  GameRand();
  int first = -1;
  std::thread([&] { first = GameRand(); }).join();
  EXPECT_EQ(first, 41);
}

TEST(Random, RandRangeTable) {
  GameSrand(7);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(RandRange(5, 5), 5);
  bool seen[7] = {};
  for (int i = 0; i < 500; ++i) {
    const int v = RandRange(9, 3);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 9);
    seen[v - 3] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // The widest range does not overflow: lo + a value below 32768.
  for (int i = 0; i < 100; ++i) {
    const int v = RandRange(2147483647, -2147483647 - 1);
    ASSERT_GE(v, -2147483647 - 1);
    ASSERT_LT(v, -2147483647 - 1 + 32768);
  }
  // The same sequence as the generator: lo + rand() mod (hi - lo + 1).
  GameSrand(1);
  EXPECT_EQ(RandRange(0, 99), 41);
  EXPECT_EQ(RandRange(10, 1), 1 + 18467 % 10);
}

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

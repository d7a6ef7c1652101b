// Linear congruential generator with per-thread state, so replays reproduce their numbers.
#include "shell/Random.h"

namespace {
thread_local unsigned int t_nRandState = 1;
}

int GameRand() {
  t_nRandState = t_nRandState * 214013u + 2531011u;
  return static_cast<int>(t_nRandState >> 16 & 0x7FFF);
}

void GameSrand(unsigned int seed) { t_nRandState = seed; }

int RandRange(int a, int b) {
  const long long lo = a < b ? a : b, hi = a < b ? b : a;
  // Widened: hi - lo + 1 of the full int range does not fit an int.
  return static_cast<int>(lo + GameRand() % (hi - lo + 1));
}

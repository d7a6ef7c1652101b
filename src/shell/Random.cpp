// Linear congruential generator: each stage and each thread has its own state, so replays reproduce their numbers.
#include "shell/Random.h"

int cRandom::Next() {
  m_nState = m_nState * 214013u + 2531011u;
  return static_cast<int>(m_nState >> 16 & 0x7FFF);
}

int cRandom::Range(int a, int b) {
  const long long lo = a < b ? a : b, hi = a < b ? b : a;
  // Widened: hi - lo + 1 of the full int range does not fit an int.
  return static_cast<int>(lo + Next() % (hi - lo + 1));
}

namespace {
thread_local cRandom t_Random;
}

int GameRand() { return t_Random.Next(); }

void GameSrand(unsigned int seed) { t_Random.Seed(seed); }

int RandRange(int a, int b) { return t_Random.Range(a, b); }

// The program's own random generator: the sequence of the Windows C runtime's rand/srand.
#pragma once

constexpr int GAME_RAND_MAX = 32767;

// One sequence of the generator. A stage draws from its own, so that a stage played again from
// the same seed, or two stages side by side, draw the same numbers.
class cRandom {
 public:
  // Restarts the sequence from seed.
  void Seed(unsigned int seed) { m_nState = seed; }
  // Next value 0..GAME_RAND_MAX.
  int Next();
  // A random integer from a to b inclusive, the bounds in either order: lo + Next() mod
  // (hi - lo + 1).
  int Range(int a, int b);
  bool operator==(const cRandom&) const = default;

 private:
  unsigned int m_nState = 1;
};

// The calling thread's own sequence, for draws outside a stage; every thread starts at seed 1.
int GameRand();
void GameSrand(unsigned int seed);
int RandRange(int a, int b);

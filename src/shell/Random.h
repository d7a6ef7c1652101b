// The program's own random generator: the sequence of the Windows C runtime's rand/srand.
#pragma once

constexpr int GAME_RAND_MAX = 32767;

// Next value 0..GAME_RAND_MAX of the calling thread's sequence; every thread starts at seed 1.
int GameRand();
// Restarts the calling thread's sequence from seed.
void GameSrand(unsigned int seed);

// A random integer from a to b inclusive, the bounds in either order: lo + GameRand() mod
// (hi - lo + 1).
int RandRange(int a, int b);

// The application's play session as tests, benchmarks and fuzzers reach it.
#pragma once

#include "data/PlaySession.h"

// The session the game plays on, the one the scene manager hands every scene it makes: what a
// test reads or sets of the play it reaches here.
inline cPlaySession& GameSession() { return g_PlaySession; }

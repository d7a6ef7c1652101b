// The session the game plays on, as tests, benchmarks and fuzzers reach it.
#pragma once

#include "data/PlaySession.h"

namespace detail {
// The session a program without the scene manager (a lower layer's suite, a fuzzer) plays on
// outside a fixture's test: made at its first use and played on from then.
inline cPlaySession& StandInSession() {
  static cPlaySession session;
  return session;
}
}  // namespace detail

// The session the game plays on: the scene manager's where the program has one, otherwise the
// one a test's fixture plays on, otherwise the stand-in. What a test reads or sets of the play
// it reaches here.
inline cPlaySession& GameSession() {
  if (cPlaySession* played = PlayedSession()) return *played;
  SetPlayedSession(&detail::StandInSession());
  return detail::StandInSession();
}

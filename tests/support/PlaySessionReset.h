// A fresh play session for every test: the one place a test clears what a play leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "data/PlaySession.h"
#include "support/GameSession.h"

// The session the game plays on put back as a session starts: the play data and its copies, the
// input records, both replays, the stage with its settings, hero and palette as loaded, the stage
// file, the replay's version and the play mode with the title entry that chose it.
inline void ResetPlaySession() { GameSession() = cPlaySession(); }

// A suite's fixture base: each test starts on a fresh session and leaves nothing of its play to
// the next. Where the scene manager owns the session the game plays on, that one is reset;
// elsewhere the fixture plays on a session of its own for the test's length. Both happen in the
// constructor and destructor, so a fixture's own SetUp and TearDown need not call up, and the
// fixture's members (a test stage on the session) are made after the session starts and gone
// before it ends.
class PlaySessionTest : public ::testing::Test {
 protected:
  PlaySessionTest() {
    if (m_bManagers)
      ResetPlaySession();
    else
      SetPlayedSession(&m_Own.emplace());
  }
  ~PlaySessionTest() override {
    if (m_bManagers)
      ResetPlaySession();
    else
      SetPlayedSession(m_lpPrevious);
  }

 private:
  // The session played on before the test: the scene manager's unless it is none or the stand-in.
  cPlaySession* m_lpPrevious = PlayedSession();
  bool m_bManagers = m_lpPrevious && m_lpPrevious != &detail::StandInSession();
  std::optional<cPlaySession> m_Own;  // made only where no scene manager owns the session
};

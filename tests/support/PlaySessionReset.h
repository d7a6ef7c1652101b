// The application's play session put back as the program starts it: the one place a test clears what a play leaves behind.
#pragma once

#include <gtest/gtest.h>

#include "data/PlaySession.h"
#include "support/GameSession.h"

// The play data and its copies, the input records, both replays, the stage with its settings,
// hero and palette as loaded, the stage file, the replay's version and the play mode with the
// title entry that chose it.
inline void ResetPlaySession() { g_PlaySession = cPlaySession(); }

// A suite's fixture base: each test starts on a fresh session and leaves nothing of its play to
// the next. The reset is in the constructor and destructor, so a fixture's own SetUp and
// TearDown need not call up, and the fixture's members (a test stage on the session) are made
// after the first reset and gone before the second.
class PlaySessionTest : public ::testing::Test {
 protected:
  PlaySessionTest() { ResetPlaySession(); }
  ~PlaySessionTest() override { ResetPlaySession(); }
};

// The application's play session put back as the program starts it: the one place a test clears what a play leaves behind.
#pragma once

#include "data/PlaySession.h"

// The play data and its copies, the input records, both replays, the stage with its settings,
// hero and palette as loaded, the stage file, the replay's version and the play mode.
inline void ResetPlaySession() { g_PlaySession = cPlaySession(); }

// Start-up, the game frame and shutdown: what the shell runs of the layers above it.
#pragma once

#include <string>

// Brings the program from "main window exists" to "first frame can run"; false: must not run.
bool AppInit(const std::string& commandLine, int showCode);
// What start-up left for the game thread (the sound effects and the fixed pictures a game
// opening on its title does not show in it), once, before the first frame; false when a picture
// cannot be loaded.
bool LoadBeforeFirstFrame();
// Releases in order whatever start-up made; safe after a partial start.
void AppRelease();
// The options of the game's file reads, for the calling thread: each thread has its own, so
// every thread that reads the game's files sets them first.
void SetGameReadOptions();

// One frame of the game thread: the scene manager's; 0 when the program must end.
int AppFrame();

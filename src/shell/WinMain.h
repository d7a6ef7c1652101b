// The player's entry: the command line, single instance, and the main and game loops.
#pragma once

#include <string>

namespace plat {
class InstanceLock;
}

// The process entry's body: `player [--test-play [STAGE_FILE]] [GAME_DIR]`. Returns the exit code.
int RunPlayer(int argc, char** argv);

// The program from the run log to the end of the main loop, in the working folder. The show
// code 5 marks a test play; the command line is the stage file to start.
int WinMain(const std::string& commandLine, int showCode);

// The game thread's procedure: one frame per turn until WM_QUIT.
unsigned GameLoop(void* argument);

// The single-instance check at start: true to go on; false when this copy must end.
bool TakeSingleInstance(plat::InstanceLock& lock);

// The file that keeps a second copy from running in the same game folder.
constexpr const char* kInstanceLockFile = "player.lock";

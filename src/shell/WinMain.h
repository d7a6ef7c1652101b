// The player's entry: the command line, single instance, and the main and game loops.
#pragma once

#include <string>

namespace plat {
class InstanceLock;
class ProgramStart;
}  // namespace plat

// What the layers above the shell run inside its loops. Start-up and the scenes use every
// subsystem, so the shell cannot name them: the process entry hands them to RunPlayer.
struct PlayerHooks {
  // Brings the program from "main window exists" to "first frame can run"; false: must not run.
  bool (*init)(const std::string& commandLine, int showCode);
  // Releases in order whatever start-up made; safe after a partial start.
  void (*release)();
  // One frame of the game thread; 0 when the program must end.
  int (*frame)();
  // The game thread's own set-up before its first frame (each thread has its own read options).
  void (*threadStart)();
};

// The process entry's body: `player [--test-play [STAGE_FILE]] [GAME_DIR]`. Returns the exit code.
// It takes the start plat::ServeMessageBoxProcess hands out, called first thing in main, and runs
// the rest of what must run while the program has one thread.
int RunPlayer(const plat::ProgramStart& start, int argc, char** argv, const PlayerHooks& hooks);

// The program from the run log to the end of the main loop, in the working folder. The show
// code 5 marks a test play; the command line is the stage file to start.
int WinMain(const std::string& commandLine, int showCode);

// The game thread's procedure: one frame of the PlayerHooks `hooks` points to per turn until WM_QUIT.
unsigned GameLoop(void* hooks);

// What the single-instance check at start decided.
enum class InstanceCheck {
  kGoOn,      // this copy runs
  kDeclined,  // the user kept the running copy: this one ends, as asked
  kNotEnded,  // the running copy could not be ended: this one cannot start
};
InstanceCheck TakeSingleInstance(plat::InstanceLock& lock);

// The exit codes of a run that did not play: whatever started the player (a launcher, a script)
// learns that the game could not start. A start the user declined (a second copy told No, the
// start dialog cancelled) or closed ends with 0, as a played run does.
constexpr int kFailedStartExit = 1;       // said on the screen and on the standard error stream
constexpr int kWrongCommandLineExit = 2;  // with the usage

// The file that keeps a second copy from running in the same game folder.
constexpr const char* kInstanceLockFile = "player.lock";

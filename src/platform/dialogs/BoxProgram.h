// A modal window shown by a program of its own: started fresh (never a copy of this process, which
// may hold other threads' locks), told what to show and answered on its standard input, waited for
// with the display kept painted, ended by a cancel, and ending itself when this process ends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// How a box program's run ended.
struct BoxProgramRun {
  enum class End {
    kNotStarted,  // it could not be started: `error` says why
    kCancelled,   // the cancel was on before it started: it never ran
    kClosed,      // the cancel came while it ran, and ended it
    kEnded,       // it ended by itself
  };
  End end = End::kNotStarted;
  int error = 0;
  // Its wait status, once it ran.
  int status = 0;
  // What it wrote back before it ended, at most kBoxProgramOutputMax bytes.
  std::string output;
};
constexpr std::size_t kBoxProgramOutputMax = 4096;

// Starts `program` with `argv` (argv[0] its name) in a process group of its own, its standard input
// a socket on which `input` is sent and on which it writes back, and waits for it to end; whatever
// it started and left behind ends with it. While the caller is the display's thread, the display
// is painted behind it and gives no input.
BoxProgramRun RunBoxProgram(const std::string& program, const std::vector<std::string>& argv, const std::string& input);

// While on, running box programs are ended with everything they started, and later ones are not
// started. Any thread.
void SetBoxProgramsCancelled(bool on);
bool BoxProgramsCancelled();

// True in a program RunBoxProgram started (its environment says so), whatever its command line:
// a launcher between the player and its program file may have put its own arguments there.
bool IsBoxProgramStart();

// Test hook: runs between a box program's look at the cancel and its start.
void SetBoxProgramStartHook(void (*hook)());

// In the box program: reads the `bytes` of input the player sends first; from then on the program
// ends, with everything it started, as soon as the player is gone (ended, killed or crashed), which
// closes the player's end of the socket. False when the input did not come whole.
bool TakeBoxProgramInput(std::size_t bytes, std::string& input);
// In the box program: writes its answer back to the player.
void GiveBoxProgramAnswer(const std::string& answer);

}  // namespace plat

// A modal window shown by a program of its own: started fresh (never a copy of this process, which
// may hold other threads' locks), waited for with the display kept painted, and ended by a cancel.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Starts `program` with `argv` (argv[0] its name) in a process group of its own and waits for it.
// While the caller is the display's thread, the display is painted behind it and gives no input.
// True with its exit code when it ended by itself; false when it could not be started, or when
// the cancel was on before it started or ended it (with everything it started) while it ran.
bool RunBoxProgram(const std::string& program, const std::vector<std::string>& argv, int& exitCode);

// While on, running box programs are ended and later ones are not started. Any thread.
void SetBoxProgramsCancelled(bool on);
bool BoxProgramsCancelled();

}  // namespace plat

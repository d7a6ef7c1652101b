// The file of the running program, held open from the start.
#pragma once

#include <string>

namespace plat {

// The program file `argv0` names, as an absolute path: a name with a slash is taken from the
// working folder of now, a bare name is searched on PATH. Empty, with why in `why`, when it names
// no regular file that may be run.
std::string FindProgramFile(const std::string& argv0, std::string& why);

// The file this program's code was loaded from, as the system maps it (a file removed since ends
// in " (deleted)"); empty when the system does not say.
std::string CodeFilePath();

// The running program's file, held open from now on (closed on exec), so that a process started
// from it later runs this program whatever became of its name meanwhile (moved, removed, or
// replaced by an upgrade) and whatever name or launcher started it: /proc/self/exe. When that is
// not the file the code came from, the running program is the dynamic loader or a tool that runs
// this one (a checker): then the file the code came from, else the one FindProgramFile finds from
// `argv0`. -1, with why, when none can be opened.
int HoldProgramFile(const std::string& argv0, std::string& why);

// A path by which a process this one starts runs the file `fd` holds open here, also after the
// new process closed its own copy of the descriptor on the way to its start.
std::string HeldFilePath(int fd);

}  // namespace plat

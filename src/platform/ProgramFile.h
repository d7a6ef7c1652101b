// The file of the running program, found from the name it was started by and held open.
#pragma once

#include <string>

namespace plat {

// The program file `argv0` names, as an absolute path: a name with a slash is taken from the
// working folder of now, a bare name is searched on PATH. Empty, with why in `why`, when it names
// no regular file that may be run.
std::string FindProgramFile(const std::string& argv0, std::string& why);

// The running program's file, held open from now on (closed on exec), so that a process started
// from it later runs this program whatever became of its name meanwhile (moved, removed, or
// replaced by an upgrade): the file FindProgramFile finds from `argv0`, else, when argv0 names
// none (a launcher gave the program another name), /proc/self/exe. That comes second: a program
// started through the dynamic loader or a checker that runs it is that program, not this one,
// while its argv[0] still names this one. -1, with why, when neither can be opened.
int HoldProgramFile(const std::string& argv0, std::string& why);

// A path by which a process this one starts runs the file `fd` holds open here, also after the
// new process closed its own copy of the descriptor on the way to its start.
std::string HeldFilePath(int fd);

}  // namespace plat

// The file of the running program, found from the name it was started by.
#pragma once

#include <string>

namespace plat {

// The program file `argv0` names, as an absolute path: a name with a slash is taken from the
// working folder of now, a bare name is searched on PATH. Empty, with why in `why`, when it names
// no regular file that may be run. /proc/self/exe is no stand-in: a program started through the
// dynamic loader or a checker that runs it is that program, not this one.
std::string FindProgramFile(const std::string& argv0, std::string& why);

}  // namespace plat

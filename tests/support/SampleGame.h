// The programs built beside the test programs, and the sample game that make-sample writes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The path of a program built at the top of the build tree, beside the test programs.
std::string BuiltProgram(const char* name);

// Writes the sample game into `folder`, as make-sample writes it; false (and why on stderr) when
// the tool is missing or fails.
bool WriteSampleGame(const std::string& folder = ".");

// Starts the built player (or another built `program` that runs it) headless (dummy video and
// audio; another video driver when one is named) with `args`; its error stream goes to errorFile
// when one is named. The child's id, or -1.
pid_t StartPlayer(const std::vector<std::string>& args, const std::string& errorFile = "",
                  const char* program = "player", const char* videoDriver = "dummy");

// The programs built beside the test programs, and the sample game that make-sample writes.
#pragma once

#include <string>

// The path of a program built at the top of the build tree, beside the test programs.
std::string BuiltProgram(const char* name);

// Writes the sample game into `folder` with make-sample; false (and why on stderr) when the tool
// is missing or fails.
bool WriteSampleGame(const std::string& folder = ".");

// Start-up and shutdown around the two loops.
#pragma once

#include <string>

// Brings the program from "main window exists" to "first frame can run"; false: must not run.
bool AppInit(const std::string& commandLine, int showCode);
// Releases in order whatever start-up made; safe after a partial start.
void AppRelease();

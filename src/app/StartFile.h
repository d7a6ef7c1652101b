// The stage a run starts with instead of the title: a test play's stage file or the game's
// opening stage (the FreeStage setting).
#pragma once

#include <string>

// The stage file to start: the FreeStage setting; in a test play the command line's file, and
// without one no opening stage (an author testing wants the title).
std::string ChooseStartFile(const std::string& commandLine);

// Starts the stage named by file (the newest numbered file of that name) as a free play in the
// scene manager. A file that does not exist is logged and the title starts; false only when the
// stage cannot be started (its loader has said why).
bool StartWithFile(const std::string& file);

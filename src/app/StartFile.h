// The stage a run starts with instead of the title: a test play's stage file or the game's
// opening stage (the FreeStage setting).
#pragma once

#include <string>

class cPlaySession;

// The stage file to start: the FreeStage setting; in a test play the command line's file, and
// without one no opening stage (an author testing wants the title).
std::string ChooseStartFile(const std::string& commandLine);

// Starts the stage named by file (the newest numbered file of that name) as a free play on the
// session, the scene manager's. A file that does not exist is logged and the title starts; false only when the
// stage cannot be started (its loader has said why).
bool StartWithFile(cPlaySession& session, const std::string& file);

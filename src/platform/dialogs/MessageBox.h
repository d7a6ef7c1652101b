// Modal message boxes in UTF-8: an SDL box on a display, the default answer when headless.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"

namespace plat {

// Shows the box and returns IDOK, IDCANCEL, IDYES or IDNO. Every box is also written to the
// standard error stream, so a headless run shows what it was asked.
int ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type);

// The answer of a box nobody can see: its first button (IDOK or IDYES).
int DefaultMessageBoxAnswer(UINT type);
// The answer of a box closed without a button: its last one (IDOK, IDNO or IDCANCEL).
int EscapeMessageBoxAnswer(UINT type);

// The program is ending under its boxes (a signal came): while on, the boxes shown now are closed
// and every later one is answered at once, each as its close box answers, so that no box holds
// the end up waiting for a click. Any thread.
void SetMessageBoxesCancelled(bool on);

// A program that shows boxes calls this first thing in main. Each box is shown by a fresh start
// of the program (never a copy of the running process, which may hold other threads' locks), with
// the display kept painted behind it, and a cancel ends that process. In such a start this shows
// the box and returns true with the program's exit code; otherwise it returns false, and the
// program goes on as itself. A program that never calls it answers every box by default.
bool ServeMessageBoxProcess(int argc, char** argv, int& exitCode);

// Test hook: while set, every box is answered by it instead of being shown.
using MessageBoxAnswerer = std::function<int(const std::string& textUtf8, const std::string& captionUtf8, UINT type)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace plat

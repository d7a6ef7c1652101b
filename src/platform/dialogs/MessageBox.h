// Modal message boxes in UTF-8: shown on a display by a process of their own, the default answer
// when headless.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace plat {

// Shows the box and returns IDOK, IDCANCEL, IDYES or IDNO. Every box is also written to the
// standard error stream, so a headless run shows what it was asked. Only an answer the box gave
// counts: a box with no screen to be shown on (no display asked for, no window system) takes its
// first button; on a display, one whose process could not be started or ended without an answer
// (a lost display, a crash) or that the end of the program closed takes its close box's answer,
// so that no question nobody saw is answered Yes. Each is told to the report with why, a box the
// end of the program closed as shown and closed.
int ShowMessageBox(const std::string& textUtf8, const std::string& captionUtf8, UINT type);

// The answer of a box nobody can see: its first button (IDOK or IDYES).
int DefaultMessageBoxAnswer(UINT type);
// The answer of a box closed without a button: its last one (IDOK, IDNO or IDCANCEL).
int EscapeMessageBoxAnswer(UINT type);

// The program is ending under its boxes (a signal came): while on, the boxes shown now are closed
// and every later one is answered at once, each as its close box answers, so that no box holds
// the end up waiting for a click. Any thread.
void SetMessageBoxesCancelled(bool on);

// Where a box that no button answered is told: one line of UTF-8 with whether it was shown, why,
// and the answer it took. Null (the start) tells no one. Any thread.
using MessageBoxReport = void (*)(const std::string& lineUtf8);
void SetMessageBoxReport(MessageBoxReport report);

// The window a box's process shows, owned by the window whose window system id `owner` is (0:
// none): true with the button's number, or -1 when the box was closed without one; false with why
// when it could not be shown.
using BoxWindow = bool (*)(const std::string& textUtf8, const std::string& captionUtf8, UINT type, unsigned long owner,
                           int& button, std::string& why);

// A start of the program as itself, not as a box's process. Only ServeMessageBoxProcess hands one
// out, and what runs the program takes one: a program that forgets to serve its boxes first does
// not compile.
class ProgramStart {
  ProgramStart() = default;
  friend std::optional<ProgramStart> ServeMessageBoxProcess(int, char**, BoxWindow);
};

// A program that shows boxes calls this first thing in main. Each box is shown by a fresh start
// of the running program's own file, held open from now on (HoldProgramFile: whatever name or
// launcher started the program, and a file moved, removed or replaced later, it runs this
// program), never by a copy of the running process, which may hold other threads' locks; the box
// belongs to the display's window, which is
// kept painted behind it and brings it forward when clicked, a cancel ends that process, and it
// ends when this program ends. In such a start this shows the box in `window` (null: the video library's), hands its
// answer back, and returns nothing: main then returns 0. A box's start given another command line
// (a launcher in between put its own arguments first) says so on the standard error stream and
// ends the process with 2, showing and starting nothing. Otherwise it returns the program's start,
// and the program goes on as itself. A program that never calls it answers every box by default.
std::optional<ProgramStart> ServeMessageBoxProcess(int argc, char** argv, BoxWindow window = nullptr);

// Test hook: from now on the boxes are shown by starts of the program file at `path`, held open
// now, by that name.
void ServeMessageBoxesFrom(const std::string& path);

// Test hook: while set, every box is answered by it instead of being shown.
using MessageBoxAnswerer = std::function<int(const std::string& textUtf8, const std::string& captionUtf8, UINT type)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace plat

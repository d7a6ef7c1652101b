// Message boxes, error boxes and the printf-style string formatter.
#pragma once

#include <string>

#include "platform/Types.h"
#include "shell/Report.h"

// The graphics library's own box, drawn in its dialog mode: it returns false when it does not
// apply (no graphics yet, or a window), and MesBox then shows an ordinary box.
using DialogModeBox = bool (*)(const char* text, const char* caption, UINT type, int& result);
void SetDialogModeBox(DialogModeBox box);

// Every box goes through here; text and caption are Shift-JIS. Returns IDOK, IDYES, IDNO, ...
int MesBox(const char* text, const char* caption, UINT type);
// From now on a box no button answered (not shown, or shown and closed as the program ended) is
// written to the run log with why and the answer it took.
void ReportUnshownBoxes();
// An error box; a file the text names that failed is told with its reason (WithFileReason).
int ErrorBox(const char* text);
// An error box of host text (UTF-8), for a host file name that Shift-JIS may not hold; an ordinary
// box, for the time before the graphics exist.
int ErrorBoxUtf8(const std::string& textUtf8);
int ErrorBoxF(const char* format, ...) PLAYER_PRINTF(1, 2);
int DebugBoxF(const char* format, ...) PLAYER_PRINTF(1, 2);
void OutOfMemoryBox();
void FormatString(std::string& out, const char* format, ...) PLAYER_PRINTF(2, 3);

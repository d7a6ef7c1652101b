// Message boxes, error boxes and the printf-style string formatter.
#pragma once

#include <string>

#include "platform/Types.h"
#include "shell/Report.h"

// Every box goes through here; text and caption are Shift-JIS. Returns IDOK, IDYES, IDNO, ...
int MesBox(const char* text, const char* caption, UINT type);
int ErrorBox(const char* text);
int ErrorBoxF(const char* format, ...) PLAYER_PRINTF(1, 2);
int DebugBoxF(const char* format, ...) PLAYER_PRINTF(1, 2);
void OutOfMemoryBox();
void FormatString(std::string& out, const char* format, ...) PLAYER_PRINTF(2, 3);

// Dialog item texts as std::string (Shift-JIS).
#pragma once

#include <string>

#include "platform/Types.h"

// The item's text, at most max - 1 bytes (max counts the terminating zero as the caller's
// buffer does); a double-byte character the limit would cut is left out whole.
void GetDlgItemString(HWND dialog, int item, std::string& text, int max);
void SetDlgItemString(HWND dialog, int item, const std::string& text);

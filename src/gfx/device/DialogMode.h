// Dialog mode: the screen handed to the desktop while a box or dialog is open in full screen.
#pragma once

#include "platform/Types.h"

// 1 on success (and always in a window), 0 when the back end refuses.
int DDSetDialogMode(int bOn);
// Shows a message box in dialog mode (text and caption Shift-JIS); the button pressed (IDOK,
// IDYES, IDNO ...), or 0 when dialog mode could not be entered.
int DDMesBox(const char* szText, const char* szCaption, UINT uType);
// MesBox's way into DDMesBox: applies in full screen once the graphics library has started.
bool DDDialogModeBox(const char* text, const char* caption, UINT type, int& result);

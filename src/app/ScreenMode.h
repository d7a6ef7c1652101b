// The rules that choose the display's colour depth and vertical sync from the settings, and
// refuse a mode the display cannot run.
#pragma once

struct SYSTEMINIDATA;

// What the rules read besides the settings.
struct ScreenModeFacts {
  int bFullColour = 0;      // the project's pictures have no palette
  int nD3DColourDepth = 0;  // the project's automatic depths (0 32 bits, 1 16 bits, DirectDraw 2 8 bits)
  int nDDColourDepth = 0;
  int nDesktopBpp = 32;
  bool bWindows6 = true;  // the system lets a full-screen flip skip vertical sync
};

// Sets the VSync and Bpp settings to the mode chosen (the depth is also the result). 0 when the
// mode is invalid: the error box has then been shown.
int ChooseScreenMode(SYSTEMINIDATA& settings, const ScreenModeFacts& facts);

// The flash colours: the tint colour pairs of Direct3D that a character's flash kind picks.
#pragma once

#include "platform/Types.h"

struct FLASHCOLOR {
  DWORD dwColor;    // ARGB
  DWORD dwColorOp;  // Direct3D colour operation
};
// Indexed 1 to 9 by a character's flash kind; entry 0 is never written.
extern FLASHCOLOR g_FlashColorTable[10];

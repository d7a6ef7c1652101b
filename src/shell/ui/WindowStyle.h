// Window style bits the window library keeps and measures its frame by.
#pragma once

#include "platform/Types.h"

enum : DWORD {
  WS_POPUP = 0x80000000u,
  WS_VISIBLE = 0x10000000u,
  WS_DISABLED = 0x08000000u,
  WS_CAPTION = 0x00C00000u,
  WS_BORDER = 0x00800000u,
  WS_DLGFRAME = 0x00400000u,
  WS_VSCROLL = 0x00200000u,
  WS_HSCROLL = 0x00100000u,
  WS_THICKFRAME = 0x00040000u,
};

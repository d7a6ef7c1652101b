// Screen-mode rules of start-up.
#include "app/ScreenMode.h"

#include "data/system/SystemIni.h"
#include "platform/SjisLiteral.h"
#include "shell/ui/MesBox.h"

namespace {
// Turns the settings into a definite vertical sync and colour depth. ChooseScreenMode first
// settles VSync, then replaces a depth of 0 by the desktop's or DefaultDepth's, and has ValidDepth
// check the result.
constexpr const auto& kWindowDepthInvalid =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"_sj;
constexpr const auto& kModeInvalid = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！"_sj;

int DefaultDepth(const SYSTEMINIDATA& settings, const ScreenModeFacts& facts) {
  if (settings.Direct3D) return facts.nD3DColourDepth == 1 ? 16 : 32;
  switch (facts.nDDColourDepth) {
    case 1: return 16;
    case 2: return facts.bFullColour ? 32 : 8;
    default: return 32;
  }
}

bool ValidDepth(int bpp, const SYSTEMINIDATA& settings, const ScreenModeFacts& facts) {
  if (bpp == 16 || bpp == 32) return true;
  // 8 bits need DirectDraw and pictures with a palette.
  return bpp == 8 && !settings.Direct3D && !facts.bFullColour;
}
}  // namespace

int ChooseScreenMode(SYSTEMINIDATA& settings, const ScreenModeFacts& facts) {
  const bool window = settings.WindowMode != 0;
  if (settings.Direct3D) {
    if (settings.VSync >= 2) settings.VSync = 1;
  } else if (window) {
    settings.VSync = 0;
  } else if (settings.VSync >= 2) {
    settings.VSync = facts.bWindows6 ? 0 : 1;
  }
  if (settings.Bpp == 0) settings.Bpp = window ? facts.nDesktopBpp : DefaultDepth(settings, facts);
  const int bpp = settings.Bpp;
  // A window must match the desktop: 16 bits on a 32-bit desktop is refused with the window text,
  // 8 bits with the general one.
  if (!ValidDepth(bpp, settings, facts) || (window && bpp != facts.nDesktopBpp)) {
    ErrorBoxF("%s", window && (bpp == 16 || bpp == 32) ? kWindowDepthInvalid : kModeInvalid);
    return 0;
  }
  return bpp;
}

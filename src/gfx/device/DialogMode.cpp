// Dialog mode under either back end, and the message box shown through it.
#include "gfx/device/DialogMode.h"

#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/soft/SoftDevice.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Display.h"
#include "shell/Report.h"

namespace {
constexpr const auto& kMesBoxFailed = "DDMesBox 失敗! %s, %s"_sj;

// The device can leave the screen to a dialog only while it works and its back buffer can be
// locked for the desktop to draw over.
bool DeviceTakesDialogs() {
  return lpDevice && !lpDevice->bLost && (lpDTCon->d3dpp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
}
}  // namespace

int DDSetDialogMode(int bOn) {
  if (bWindow) return 1;
  if (lpDTCon) {
    if (bOn) {
      D3DEndScene();
      if (!DeviceTakesDialogs()) {
        DebugLogPrintf("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
        return 0;
      }
      plat::SetDisplayCursorVisible(true);
      return 1;
    }
    plat::SetDisplayCursorVisible(false);
    return DeviceTakesDialogs() ? 1 : 0;
  }
  if (lpDDCon) {
    if (bOn) {
      if (!lpDD) return 0;
      plat::SetDisplayCursorVisible(true);
      return 1;
    }
    plat::SetDisplayCursorVisible(false);
  }
  return 1;
}

int DDMesBox(const char* szText, const char* szCaption, UINT uType) {
  if (!DDSetDialogMode(1)) {
    DebugLogPrintf(kMesBoxFailed, szText, szCaption);
    return 0;
  }
  // The button pressed, not merely "shown": a Yes/No question must be able to hear No.
  const int result =
      plat::ShowMessageBox(plat::SjisToUtf8(szText ? szText : ""), plat::SjisToUtf8(szCaption ? szCaption : ""), uType);
  DDSetDialogMode(0);
  return result;
}

bool DDDialogModeBox(const char* text, const char* caption, UINT type, int& result) {
  if (!bDDInit || bWindow) return false;
  result = DDMesBox(text, caption, type);
  return true;
}

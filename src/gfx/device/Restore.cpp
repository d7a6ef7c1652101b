// Loss of the display device and the restore of the device and of every picture on both back ends.
#include "gfx/device/Restore.h"

#include <cstring>
#include <string>
#include <vector>

#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/Palette.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "gfx/text/Font.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Display.h"
#include "shell/Report.h"

namespace {

// Made from a picture file, as opposed to empty ("E").
bool HasPictureFile(const DDSURFACEDATA& sd) { return sd.szFile[0] != '\0' && std::strcmp(sd.szFile, "E") != 0; }

// Lets a texture's pixels go before the reset; the record keeps its name, number, vertex buffer,
// system-memory copy and place in TextureList.
void ReleaseTexture(DDSURFACEDATA* sd) {
  DTDATA* dt = sd->lpDT;
  DDForgetSurface(sd);
  if (dt->lpSurface) lpDevice->Forget(dt->lpSurface);
  delete dt->lpTexture;
  dt->lpTexture = nullptr;
  dt->lpSurface = nullptr;
}

void RestoreFontCaches() {
  for (Font* font : FontList) font->RestoreCaches();
}

}  // namespace

void DDLoseDevice(int bCanReset) {
  SoftSurface::LoseVideoMemory();
  if (lpDevice) {
    lpDevice->bLost = true;
    lpDevice->bCanReset = bCanReset != 0;
  }
}

int DDRestoreSurface() {
  DebugLogPrintf("Restore In");
  if (!lpDTCon || !lpDevice) {
    DebugLogPrintf("%s", "DDではDDRestoreSurfaceは未対応"_sj);
    return 1;
  }
  // Re-activation in full screen asks for a restore whether or not the device was lost: a
  // working device would otherwise lose every texture here and then refuse the reset.
  if (lpDevice->TestCooperativeLevel() == D3D_OK) {
    DebugLogPrintf("Restore Out");
    return 1;
  }
  // System-memory textures survive a reset and stay as they are.
  for (DDSURFACEDATA* sd : TextureList)
    if (sd->lpDT && sd->lpDT->MemType != DTMEMORYTYPE_SYSTEM) ReleaseTexture(sd);
  // The fonts' faces hold no device objects: nothing of theirs goes with the device.
  if (BackBuffer.lpDT) BackBuffer.lpDT->lpSurface = nullptr;
  if (lpDevice->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
    DebugLogPrintf("%s", "復旧失敗…リセット可能な状態ではありません…"_sj);
    return 0;
  }
  if (lpDevice->Reset() != D3D_OK) return 0;
  D3DSetDefaultStates();
  if (BackBuffer.lpDT) BackBuffer.lpDT->lpSurface = &lpDevice->GetBackBuffer();

  // Reloading a mirrored picture adds and drops a temporary texture: walk a copy of the list.
  const std::vector<DDSURFACEDATA*> textures(TextureList.begin(), TextureList.end());
  for (DDSURFACEDATA* sd : textures) {
    const DTDATA& dt = *sd->lpDT;
    if (HasPictureFile(*sd)) {
      const std::string file = sd->szFile;
      if (DDCreateSurfaceFromFile(sd, file.c_str(), dt.bColorKey, nBpp, sd->nMemType, dt.MemType, sd->lpShareSD, 0,
                                  sd->nMirrorW, sd->nMirrorH, 1) != 0)
        DebugLogPrintf("Err");
    } else {
      if (!DDCreateSurface(sd, sd->nWidth, sd->nHeight, dt.bColorKey, sd->nMemType, dt.MemType, sd->lpShareSD, 1))
        DebugLogPrintf("Err");
      sd->bLost = 1;
    }
  }
  RestoreFontCaches();
  if (bWindow == 0) plat::RestoreDisplay();
  DebugLogPrintf("Restore Out");
  return 1;
}

bool DDRestore() {
  if (lpDTCon) {
    DebugLogPrintf("%s", "D3DではDDRestoreは未対応"_sj);
    return true;
  }
  const SoftSurface* primary = PrimarySD.lpDDS ? PrimarySD.lpDDS->lpSurface : nullptr;
  if (!lpDD || !primary || !primary->IsLost()) return true;
  DDRestorePrimary();
  if (SoftSurface* back = BackBuffer.lpDDS ? BackBuffer.lpDDS->lpSurface : nullptr; back && back->IsLost())
    back->Restore();
  for (int i = 0; lpSDTable.lpSD && i < lpSDTable.nCount; ++i) {
    DDSURFACEDATA& sd = lpSDTable.lpSD[i];
    SoftSurface* s = sd.lpDDS ? sd.lpDDS->lpSurface : nullptr;
    if (!s || !s->IsLost()) continue;
    s->Restore();
    if (sd.nMemType != 0) continue;
    if (HasPictureFile(sd))
      DDReloadSurface(&sd, nBpp);
    else
      sd.bLost = 1;
  }
  if (nBpp == 8 && lpDDPalette) lpDDPalette->SetEntries(0, 256, ScreenPal);
  RestoreFontCaches();
  return true;
}

// The restore at the top of the game thread's frame: the lost Direct3D device, or the scenes'
// surfaces after the DirectDraw display was lost.
#include <cstring>

#include "gfx/device/Device.h"
#include "gfx/device/Restore.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "gfx/text/MessageSurfaces.h"
#include "scene/SceneManager.h"
#include "scene/SceneSurfaces.h"
#include "shell/MainWindow.h"
#include "stage/Stage.h"

namespace {

SoftSurface* PixelsOf(DDSURFACEDATA* lpSD) { return lpSD && lpSD->lpDDS ? lpSD->lpDDS->lpSurface : nullptr; }

// Made from a picture file, as opposed to composed on an empty surface ("E").
bool HasPictureFile(const DDSURFACEDATA& sd) { return sd.szFile[0] != '\0' && std::strcmp(sd.szFile, "E") != 0; }

template <class Container>
bool RestoreEach(Container& surfaces) {
  for (DDSURFACEDATA& sd : surfaces)
    if (!cSceneManager::RestoreSurface(&sd)) return false;
  return true;
}

}  // namespace

bool cSceneManager::RestoreLostSurfaces() {
  if (lpDTCon) {
    // In a window the device comes back as soon as it can be reset (tried each frame); in full
    // screen once the program has been activated again. A device that cannot be reset yet
    // leaves the frame to draw into the lost one, which shows nothing.
    const bool asked = g_bRestoreAsked.exchange(false);
    if (lpDevice && lpDevice->bLost) {
      // The screen shows nothing of the last frame any more.
      ForgetShownFrame();
      if (bWindow || asked) DDRestoreSurface();
    }
    return true;
  }
  if (!lpDDCon) return true;
  const SoftSurface* primary = PixelsOf(&PrimarySD);
  if (!primary || !primary->IsLost()) return true;
  ForgetShownFrame();
  if (!DDRestore()) return false;
  cStage* stage = m_lpScenes[SCENE_PLAY] ? m_lpScenes[SCENE_PLAY]->Stage() : nullptr;
  if (stage) {
    cStagePictures& pictures = stage->Pictures();
    for (cPictureFamily* family : {&pictures.m_BmpExc, &pictures.m_Effect, &pictures.m_Sword})
      if (!RestoreSurface(family->m_vecSurface)) return false;
    for (ShownPicture& shown : stage->ShownPictures())
      if (!RestoreSurface(&shown.surface)) return false;
  }
  if (!RestoreSurface(g_SceneSurfaces)) return false;
  // Each message renders its text again at its next step (bLost).
  if (!RestoreSurface(Off_Msg)) return false;
  for (int i = 0; i < GAME_FONT_COUNT; ++i) {
    SoftSurface* strip = PixelsOf(&g_NumberSheets[i]);
    if (!strip || !strip->IsLost()) continue;
    strip->Restore();
    if (g_NumberSheets[i].nMemType == 0) DrawNumberSheet(&g_NumberSheets[i], g_Font[i]);
  }
  return true;
}

bool cSceneManager::RestoreSurface(DDSURFACEDATA* lpSD) {
  SoftSurface* pixels = PixelsOf(lpSD);
  if (!pixels || !pixels->IsLost()) return true;
  pixels->Restore();
  if (lpSD->nMemType != 0) return true;
  lpSD->bLost = 1;
  // A composed surface has no file to reload: a failed reload would close the program, while
  // its scene only has to redraw it.
  if (!HasPictureFile(*lpSD)) return true;
  return DDReloadSurface(lpSD, nBpp);
}

bool cSceneManager::RestoreSurface(std::vector<DDSURFACEDATA>& vecSD) { return RestoreEach(vecSD); }

bool cSceneManager::RestoreSurface(std::list<DDSURFACEDATA>& lstSD) { return RestoreEach(lstSD); }

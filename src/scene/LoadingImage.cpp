// The loading picture.
#include "scene/LoadingImage.h"

#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "scene/SceneManager.h"

// Draws the picture into BackBuffer and presents it at once. Without a loaded surface for the
// active device it returns before drawing, leaving the screen as it was.
void ShowLoadingImage() {
  if (!lpSDTable.lpSD || lpSDTable.nCount <= LOADING_IMAGE_SLOT) return;
  DDSURFACEDATA* picture = &lpSDTable.lpSD[LOADING_IMAGE_SLOT];
  const bool loaded =
      lpDTCon ? picture->lpDT && picture->lpDT->lpSurface : lpDDCon && picture->lpDDS && picture->lpDDS->lpSurface;
  if (!loaded) return;
  DDBlt(&BackBuffer, 0, 0, 640, 480, picture, 0, 0, 1);
  g_SceneManager.Present();
}

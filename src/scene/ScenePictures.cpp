// A scene's fixed pictures, and the failed run a picture that cannot load makes.
#include "scene/ScenePictures.h"

#include "gfx/device/Surface.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/LoadingStop.h"

bool LoadScenePictures(std::span<const int> slots) {
  if (slots.empty() || DDLoadSurfaceTable(g_SurfaceTable, slots.data(), static_cast<int>(slots.size()))) return true;
  // The game cannot be played without it, whether the run began at the title or from a stage file.
  NoteLoadFailed();
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  return false;
}

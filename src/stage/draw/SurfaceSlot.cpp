// The choice between a fixed picture slot and its twin, and of the stage's icon sheet and work surfaces.
#include "stage/draw/SurfaceSlot.h"

#include "data/system/SystemIni.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/Stage.h"

namespace {

constexpr int kTwinDistance = 18;

bool HasPicture(int slot) {
  if (slot < 0 || slot >= SURFACE_TABLE_SIZE) return false;
  const DDSURFACEDATA& sd = g_SurfaceTable[slot];
  return sd.lpDDS && sd.lpDDS->lpSurface;
}

}  // namespace

bool DirectDrawStretches() { return !lpDTCon && g_SystemIni.DD_VideoStretch; }

int SelectSurfaceSlot(int slot, int preferTwin) {
  if (lpDTCon) return slot;
  const int twin = slot + kTwinDistance;
  if (preferTwin) return HasPicture(twin) ? twin : slot;
  return HasPicture(slot) ? slot : twin;
}

void SelectEffectSurfaces(cStage& stage) {
  const bool stretch = DirectDrawStretches();
  stage.Screen().m_lpIconSheet = &g_SurfaceTable[stretch ? 43 : 44];
  stage.Screen().m_lpEffectWork = &g_SurfaceTable[stretch ? 68 : 69];
  stage.Screen().m_lpEffectWork2 = &g_SurfaceTable[lpDTCon ? 71 : 69];
}

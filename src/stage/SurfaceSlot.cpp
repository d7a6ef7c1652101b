// The choice between a fixed picture slot and its twin.
#include "stage/SurfaceSlot.h"

#include "gfx/Device.h"
#include "gfx/FixedSurfaces.h"

namespace {

constexpr int kTwinDistance = 18;

bool HasPicture(int slot) {
  if (slot < 0 || slot >= SURFACE_TABLE_SIZE) return false;
  const DDSURFACEDATA& sd = g_SurfaceTable[slot];
  return sd.lpDDS && sd.lpDDS->lpSurface;
}

}  // namespace

int SelectSurfaceSlot(int slot, int preferTwin) {
  if (lpDTCon) return slot;
  const int twin = slot + kTwinDistance;
  if (preferTwin) return HasPicture(twin) ? twin : slot;
  return HasPicture(slot) ? slot : twin;
}

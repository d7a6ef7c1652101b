// The two shot sheets: every 16 x 16 shot cell of the small shot pictures centred in a 32 x 32 cell, one sheet per facing.
#include "gfx/device/Blit.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/play/StageScene.h"

namespace {

constexpr int kSheetSlots[] = {64, 65};
constexpr int kShotSlots[] = {20, 21};
constexpr int kRows = 30, kCells = 8;

}  // namespace

void cStageScene::BuildShotSheets() {
  for (int i = 0; i < 2; ++i) {
    DDSURFACEDATA* sheet = &g_SurfaceTable[kSheetSlots[i]];
    DDSURFACEDATA* shots = &g_SurfaceTable[kShotSlots[i]];
    DDFillSurface(sheet, 0);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCells; ++c) DDBlt(sheet, 8 + 32 * c, 8 + 32 * r, 16, 16, shots, 16 * c, 16 * r, 1);
    sheet->bLost = 0;
  }
}

bool cStageScene::ShotSheetsLost() {
  return g_SurfaceTable[kSheetSlots[0]].bLost || g_SurfaceTable[kSheetSlots[1]].bLost;
}

// The stage's background layers: their auto-scroll and their tiling behind or in front of the stage objects.
#include <cstddef>
#include <vector>

#include "data/stage/StageData.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/play/StageScene.h"
#include "stage/objects/MoverMath.h"

namespace {

// Layer i draws the picture of slot kFirstLayerSlot + i; the slots after them hold other pictures.
constexpr int kFirstLayerSlot = 56, kLayerSlots = 8;
constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kMaxTiles = 1000;
constexpr int kNoLayerColour = 16;

// The layer's tile, or null when it has none to draw: a picture of no size would leave the
// tiling and the offset wrap without a period.
DDSURFACEDATA* LayerPicture(std::size_t i) {
  if (i >= kLayerSlots) return nullptr;
  DDSURFACEDATA* picture = &g_SurfaceTable[kFirstLayerSlot + i];
  if (!picture->lpDT && !picture->lpDDS) return nullptr;
  if (picture->nWidth <= 0 || picture->nHeight <= 0) return nullptr;
  return picture;
}

// Moves an offset by one frame's speed, back into 0 .. period by one period at most.
void StepOffset(double& offset, double speed, int period) {
  offset -= speed;
  if (offset < 0)
    offset += period;
  else if (offset >= period)
    offset -= period;
}

int NonNegativeMod(int v, int m) {
  const int r = v % m;
  return r < 0 ? r + m : r;
}

// The picture tiled over the screen, its source point (ox, oy) at the screen's corner.
void TileLayer(DDSURFACEDATA* target, DDSURFACEDATA* picture, int ox, int oy, int keyed) {
  const int w = picture->nWidth, h = picture->nHeight;
  const int firstSx = NonNegativeMod(ox, w);
  int sy = NonNegativeMod(oy, h);
  int y = 0;
  DDBeginBatch(0);
  for (int row = 0; row < kMaxTiles && y < kScreenH; ++row) {
    const int tileH = h - sy;
    int sx = firstSx;
    int x = 0;
    for (int tile = 0; tile < kMaxTiles && x < kScreenW; ++tile) {
      const int tileW = w - sx;
      DDBlt(target, x, y, tileW, tileH, picture, sx, sy, keyed);
      x += tileW;
      sx = 0;
    }
    y += tileH;
    sy = 0;
  }
  DDEndBatch();
}

}  // namespace

void cStageScene::StepBackgroundScroll() {
  if (m_nPhase == PLAYPHASE_PAUSE) return;
  for (std::size_t i = 0; i < m_Stage.Data().m_vecBackground.size(); ++i) {
    cBackgroundData& layer = m_Stage.Data().m_vecBackground[i];
    const DDSURFACEDATA* picture = LayerPicture(i);
    if (!picture) continue;
    if (layer.m_bAutoScrollX) StepOffset(layer.m_dOffsetX, layer.m_dAutoSpeedX, picture->nWidth);
    if (layer.m_bAutoScrollY) StepOffset(layer.m_dOffsetY, layer.m_dAutoSpeedY, picture->nHeight);
  }
}

int cStageScene::DrawBackgrounds(DDSURFACEDATA* target, int front) const {
  const std::vector<cBackgroundData>& layers = m_Stage.Data().m_vecBackground;
  int drawn = 0;
  const int originX = m_Stage.Camera().m_ScrollX.m_nBorder * cScrollAxis::kCellSize;
  const int originY = m_Stage.Camera().m_ScrollY.m_nBorder * cScrollAxis::kCellSize;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const cBackgroundData& layer = layers[i];
    if (!layer.m_bShow || layer.m_nPass != front) continue;
    if (layer.m_bFill) {
      DDFillRect(target, 0, 0, kScreenW, kScreenH, layer.m_nFillColor);
      ++drawn;
      continue;
    }
    DDSURFACEDATA* picture = LayerPicture(i);
    if (!picture) continue;
    const double camX = static_cast<double>(Trunc(m_Stage.Camera().m_ScrollX.m_dPos + 0.5)) - originX;
    const double camY = static_cast<double>(Trunc(m_Stage.Camera().m_ScrollY.m_dPos)) - originY;
    const int ox = Trunc(camX * layer.m_dScrollRateX + (layer.m_bAutoScrollX ? layer.m_dOffsetX : 0.0));
    const int oy = Trunc(camY * layer.m_dScrollRateY + (layer.m_bAutoScrollY ? layer.m_dOffsetY : 0.0));
    // The first back layer covers what the last frame left; every later one lets it show through.
    TileLayer(target, picture, ox, oy, front == 1 || drawn > 0 ? 1 : 0);
    ++drawn;
  }
  // Without a shown layer behind the stage, nothing covers the last frame.
  if (front == 0 && drawn == 0) DDFillRect(target, 0, 0, kScreenW, kScreenH, kNoLayerColour);
  return drawn;
}

// Effects: their set-up from an effect entry, the hit spark between two boxes, and one frame of the animation from the entry's pictures.
#include "stage/objects/effects/Effect.h"

#include <algorithm>
#include <span>

#include "data/records/Database.h"
#include "data/system/SystemIni.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "shell/Checked.h"
#include "shell/Random.h"
#include "shell/Report.h"
#include "stage/Stage.h"
#include "stage/draw/StagePictures.h"
#include "stage/draw/SurfaceSlot.h"
#include "stage/objects/RunTimeTables.h"

namespace {

constexpr int kJitter = 4;  // pixels a hit spark strays from the overlap's centre, per factor

// The picture and its system-memory twin of entry n (from 1), or null when the pictures of the
// entry were not loaded; entry 0 has none.
DDSURFACEDATA* EffectPicture(const cStagePictures& pictures, int n, bool twin) {
  if (n < 1) return nullptr;
  return cStagePictures::At(pictures.m_Effect, 2LL * n - 2 + (twin ? 1 : 0));
}

// The entry of effect n when it has pictures to show (a bad number, or effects not loaded, has
// none), else null.
const cEffectData* EntryWithPictures(const cStagePictures& pictures, int n) {
  if (!EffectPicture(pictures, n, true) || n >= static_cast<int>(g_Database.m_vecEffect.size())) return nullptr;
  return &g_Database.m_vecEffect[static_cast<std::size_t>(n)];
}

}  // namespace

cEffect::cEffect(int index, double x, double y, int width, int height, int alwaysAnimate)
    : m_sIndex(static_cast<short>(index)),
      m_dX(x),
      m_dY(y),
      m_nWidth(width),
      m_nHeight(height),
      m_bAlwaysAnimate(alwaysAnimate) {
  const cEffectData& entry = CheckedAt(g_Database.m_vecEffect, index);
  m_bScaled = width != entry.m_nCellWidth ? 1 : 0;
  Init(index);
}

void cEffect::InitHitSpark(int index, const SparkBox& a, const SparkBox& b, int factor, cRandom& random) {
  const cEffectData& entry = CheckedAt(g_Database.m_vecEffect, index);
  m_sIndex = static_cast<short>(index);
  m_Anime = cAnimeSeq();
  m_bAlwaysAnimate = 0;
  const bool enlarged = entry.m_bScalable && factor > 1;
  m_bScaled = enlarged ? 1 : 0;
  m_nWidth = enlarged ? factor * entry.m_nCellWidth : entry.m_nCellWidth;
  m_nHeight = enlarged ? factor * entry.m_nCellHeight : entry.m_nCellHeight;
  const int jitter = kJitter * (entry.m_bScalable ? factor : 1);

  SparkBox o;
  const bool overlap = a.dLeft <= b.dRight && a.dRight >= b.dLeft && a.dTop <= b.dBottom && a.dBottom >= b.dTop;
  if (overlap) {
    o.dLeft = std::max(a.dLeft, b.dLeft);
    o.dRight = std::min(a.dRight, b.dRight);
    o.dTop = std::max(a.dTop, b.dTop);
    o.dBottom = std::min(a.dBottom, b.dBottom);
  }
  m_dX = o.dLeft + static_cast<int>(o.dRight - o.dLeft + 1) / 2 - m_nWidth / 2;
  m_dY = o.dTop + static_cast<int>(o.dBottom - o.dTop + 1) / 2 - m_nHeight / 2;
  m_dX += random.Range(-jitter, jitter);
  m_dY += random.Range(-jitter, jitter);
  Init(index);
}

void cEffect::Init(int index) {
  const FrameTable& table = CheckedAt(g_EffectAnimeTable, index);
  m_Anime.Build(std::span(&table, 1));
  m_Anime.Set(0, 1);
}

int cEffect::Advance(const cStage& stage, int frozen) {
  // An entry that cannot be shown goes at once, with one line in the log instead of a
  // guarded-access close.
  const cEffectData* entry = EntryWithPictures(stage.Pictures(), m_sIndex);
  if (!entry) {
    ReportPrintf("Effect %d has no pictures: dropped", m_sIndex);
    return 1;
  }
  if (entry->m_vecFrame.empty()) return 1;
  if (m_bAlwaysAnimate || !frozen) return m_Anime.Next() == SEQ_END ? 1 : 0;
  return 0;
}

void cEffect::Draw(const cStage& stage, DDSURFACEDATA* surface) const {
  // An entry its step would drop is not drawn.
  const cEffectData* entry = EntryWithPictures(stage.Pictures(), m_sIndex);
  if (!entry || entry->m_vecFrame.empty()) return;
  const int pattern = m_Anime.Get();
  const int x = static_cast<int>(m_dX - stage.Camera().m_ScrollX.m_dPos);
  const int y = static_cast<int>(m_dY - stage.Camera().m_ScrollY.m_dPos);
  if (!m_bScaled) {
    DDBlt(surface, x, y, m_nWidth, m_nHeight, EffectPicture(stage.Pictures(), m_sIndex, false), pattern * m_nWidth, 0,
          1);
    return;
  }
  // A stretched draw reads the system-memory twin unless DirectDraw stretches in video memory.
  const bool twin = !DirectDrawStretches();
  DDBltEx(surface, x, y, m_nWidth, m_nHeight, EffectPicture(stage.Pictures(), m_sIndex, twin),
          pattern * entry->m_nCellWidth, 0, entry->m_nCellWidth, entry->m_nCellHeight, 1);
}

// A shot's picture from the shot sheet, a sword's from its sword type's pictures, scaled or not.
#include "data/records/Database.h"
#include "data/system/SystemIni.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/draw/StagePictures.h"
#include "stage/draw/SurfaceSlot.h"
#include "stage/shots/Shot.h"

namespace {

constexpr int SURFACE_SHOT = 20;  // facing left; facing right is the next slot
constexpr int kShotCell = 16;
constexpr int kSheetRows = 30;  // graphics per column pair of the sheet

// The sword picture of this facing and entry; null when the type, entry or picture is missing.
DDSURFACEDATA* SwordPicture(const cShot& sword, bool twin, int* sx, int* sy) {
  const int type = sword.m_EdShot.m_cMoveKind;
  const std::vector<cSwordTypeData>& types = g_Database.m_vecSwordType;
  if (type < 0 || type >= static_cast<int>(types.size())) return nullptr;
  const std::vector<cSwordTypeEntry>& entries = types[static_cast<std::size_t>(type)].m_vecEntry;
  if (sword.m_nSwordEntry < 0 || sword.m_nSwordEntry >= static_cast<int>(entries.size())) return nullptr;
  const cSwordTypeEntry& entry = entries[static_cast<std::size_t>(sword.m_nSwordEntry)];
  const cStagePictures* pictures = sword.Pictures();
  DDSURFACEDATA* picture =
      pictures ? cStagePictures::At(pictures->m_Sword, 4LL * type + sword.m_nDir + (twin ? 2 : 0)) : nullptr;
  if (!picture) return nullptr;
  *sx = entry.m_nSrcX;
  *sy = entry.m_nSrcY;
  return picture;
}

}  // namespace

void cShot::Advance(int noAdvance) {
  if (m_EdShot.m_bHidden) return;
  UpdateScreenRect();
  if (m_bIsShot && !noAdvance) m_Anime.Next();
}

void cShot::Draw(DDSURFACEDATA* target) const {
  if (m_EdShot.m_bHidden) return;
  const bool scaled = m_EdShot.m_cScale > 1;
  // A stretched draw reads the system-memory twin unless DirectDraw stretches in video memory.
  const bool twin = scaled && !DirectDrawStretches();
  DDSURFACEDATA* source = nullptr;
  int sx = 0, sy = 0;
  if (m_bIsShot) {
    const int pattern = m_Anime.Get();
    source = &g_SurfaceTable[SelectSurfaceSlot(SURFACE_SHOT + m_nDir, twin ? 1 : 0)];
    sx = (pattern + m_nGraphic / kSheetRows * 2) * kShotCell;
    sy = m_nGraphic % kSheetRows * kShotCell;
  } else {
    source = SwordPicture(*this, twin, &sx, &sy);
    if (!source) return;
  }
  if (scaled)
    DDBltEx(target, m_rcScreen.left, m_rcScreen.top, m_rcCell.right, m_rcCell.bottom, source, sx, sy,
            m_rcCellBase.right, m_rcCellBase.bottom, 1);
  else
    DDBlt(target, m_rcScreen.left, m_rcScreen.top, m_rcCell.right, m_rcCell.bottom, source, sx, sy, 1);
}

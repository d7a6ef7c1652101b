// Loading the play scene's picture families: per entry the picture, its mirrored or second form, and system-memory twins that share the first surfaces' textures under Direct3D.
#include "scene/StagePictureLoad.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/Database.h"
#include "data/StageData.h"
#include "gfx/BitmapLoad.h"
#include "gfx/Device.h"
#include "gfx/FixedSurfaces.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"
#include "stage/StagePictures.h"
#include "stage/SwordPictures.h"

namespace {

// The three messages serve as the format of ReportPrintf in Load, which supplies one file name, so
// each must keep exactly one %s.
constexpr const auto& kBmpExcLoadFailed = "専用bmp %s 読み込み失敗！"_sj;
constexpr const auto& kSwordLoadFailed = "ソード %s 読み込み失敗！"_sj;
constexpr const auto& kEffectLoadFailed = "エフェクト %s 読み込み失敗！"_sj;

constexpr int kCell = 32;
// Upper limit of the cell multiplier: 16 cells of 32 pixels give a mirror width of at most 512.
constexpr int kMaxCellScale = 16;
// The backgrounds take rows 56 to 63 of g_SurfaceInfoTable.
constexpr int kBackgroundRow = 56;
constexpr int kBackgroundRows = 8;

// One surface of a family: its file, memory, mirror cell width, and the surface of the same
// family whose texture it shares (-1 none).
struct FamilyRow {
  std::string file;
  int memType = 0;
  int mirrorW = 0;
  int shareOf = -1;
};

// The two vectors run in parallel: info[i] describes surfaces[i]. Being references, they let the
// const objects below still change the global vectors.
struct Family {
  std::vector<DDSURFACEDATA>& surfaces;
  std::vector<DDSURFACEINFO>& info;
};

// The surfaces are released while the elements still exist, then both vectors are emptied
// together, since the info rows may hold pointers into the surface vector.
void Release(const Family& family) {
  DDReleaseSurfaceVector(family.surfaces);
  family.surfaces.clear();
  family.info.clear();
}

// Works in two passes: all rows are described first, then the surfaces are created from those
// descriptions.
void Load(const Family& family, const std::vector<FamilyRow>& rows, const char* failed) {
  Release(family);
  // Sized once: the twins point at their originals, which must not move.
  family.surfaces.resize(rows.size());
  family.info.reserve(rows.size());
  for (const FamilyRow& r : rows) {
    DDSURFACEINFO row;
    std::snprintf(row.szFile, sizeof row.szFile, "%s", r.file.c_str());
    row.bColorKey = 1;
    row.nMemType = r.memType;
    row.nMirrorW = r.mirrorW;
    // shareOf counts from the start of the family. Without a Direct3D context no pointer is set,
    // and the twin is made from its file alone.
    if (lpDTCon && r.shareOf >= 0) row.lpShareSD = &family.surfaces[static_cast<std::size_t>(r.shareOf)];
    family.info.push_back(row);
  }
  // Creation follows row order, so an original is made before the rows that share it. A failed
  // picture is reported and keeps its place, which leaves the indexes of the others right.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DDSURFACEINFO& row = family.info[i];
    if (DDCreateSurfaceFromFile(&family.surfaces[i], row.szFile, row.bColorKey, nBpp, row.nMemType, row.MemType,
                                row.lpShareSD, row.bPalIndex, row.nMirrorW, row.nMirrorH, 0) != 0)
      ReportPrintf(failed, row.szFile);
  }
}

const Family kBmpExc{g_vecBmpExcSurface, g_vecBmpExcInfo};
const Family kSword{g_vecSwordSurface, g_vecSwordInfo};
const Family kEffect{g_vecEffectSurface, g_vecEffectInfo};

}  // namespace

// Entry 0 is skipped, and each later entry takes four surfaces: entry n starts at 4 * (n - 1), so
// entry 3 owns surfaces 8 to 11.
void LoadBmpExcPictures() {
  const std::vector<cBmpCharaExcData>& entries = g_Database.m_vecBmpCharaExc;
  std::vector<FamilyRow> rows;
  for (std::size_t n = 1; n < entries.size(); ++n) {
    const cBmpCharaExcData& entry = entries[n];
    // A wide entry with m_nCellWidth 3 mirrors in steps of 96 pixels; 0 is raised to 1 and gives
    // 32.
    const int mirrorW = entry.m_bWideCells ? std::clamp(entry.m_nCellWidth, 1, kMaxCellScale) * kCell : kCell;
    const int first = static_cast<int>(rows.size());
    rows.push_back({entry.m_strFile, 0, 0, -1});
    rows.push_back({entry.m_strFile, 0, mirrorW, first});
    rows.push_back({entry.m_strFile, 1, 0, first});
    rows.push_back({entry.m_strFile, 1, mirrorW, first});
  }
  Load(kBmpExc, rows, kBmpExcLoadFailed);
}

// Types count from 0 here, unlike the other two families: type t starts at surface 4 * t.
void LoadSwordPictures() {
  std::vector<FamilyRow> rows;
  for (const cSwordTypeData& type : g_Database.m_vecSwordType) {
    const int first = static_cast<int>(rows.size());
    rows.push_back({type.m_strLeftFile, 0, 0, -1});
    rows.push_back({type.m_strRightFile, 0, 0, -1});
    // The twins lie two places behind their originals, left to left and right to right.
    rows.push_back({type.m_strLeftFile, 1, 0, first});
    rows.push_back({type.m_strRightFile, 1, 0, first + 1});
  }
  Load(kSword, rows, kSwordLoadFailed);
}

// Two surfaces per entry, again from entry 1: entry n starts at 2 * (n - 1).
void LoadEffectPictures() {
  const std::vector<cEffectData>& entries = g_Database.m_vecEffect;
  std::vector<FamilyRow> rows;
  for (std::size_t n = 1; n < entries.size(); ++n) {
    const int first = static_cast<int>(rows.size());
    rows.push_back({entries[n].m_strFile, 0, 0, -1});
    rows.push_back({entries[n].m_strFile, 1, 0, first});
  }
  Load(kEffect, rows, kEffectLoadFailed);
}

void ReleaseStagePictures() {
  Release(kBmpExc);
  Release(kSword);
  Release(kEffect);
}

// Writes names only and loads nothing. A layer that is a plain fill or that the stage lacks gets
// an empty name, so the name from an earlier stage does not linger.
void NameBackgroundRows(const cStageData& stage) {
  for (int i = 0; i < kBackgroundRows; ++i) {
    const std::size_t layer = static_cast<std::size_t>(i);
    // The size test must stand first, as it guards the index after it.
    const bool picture = layer < stage.m_vecBackground.size() && !stage.m_vecBackground[layer].m_bFill;
    DDSURFACEINFO& row = g_SurfaceInfoTable[static_cast<std::size_t>(kBackgroundRow + i)];
    std::snprintf(row.szFile, sizeof row.szFile, "%s",
                  picture ? stage.m_vecBackground[layer].m_strPicture.c_str() : "");
  }
}

// Loading the play scene's picture families: per entry the picture, its mirrored or second form, and system-memory twins that share the first surfaces' textures under Direct3D.
#include "scene/play/StagePictureLoad.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "platform/SjisLiteral.h"
#include "shell/LoadingStop.h"
#include "shell/Report.h"
#include "stage/draw/StagePictures.h"

namespace {

constexpr const auto& kBmpExcLoadFailed = "専用bmp %s 読み込み失敗！"_sj;
constexpr const auto& kSwordLoadFailed = "ソード %s 読み込み失敗！"_sj;
constexpr const auto& kEffectLoadFailed = "エフェクト %s 読み込み失敗！"_sj;

constexpr int kCell = 32;
constexpr int kMaxCellScale = 16;
// These eight rows, 56 to 63, must stay the same slots StageBackground.cpp tiles its layers from
// and Enter loads as background pictures.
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

// The surfaces have to be released while the vector still holds them; clearing it first would lose
// the handles.
void Release(cPictureFamily& family) {
  DDReleaseSurfaceVector(family.m_vecSurface);
  family.m_vecSurface.clear();
  family.m_vecInfo.clear();
}

// The place of a row in rows becomes the index of its surface, so the order the callers push in is
// the family's layout. The failed text is a format that takes one %s, the file name.
void Load(cPictureFamily& family, const std::vector<FamilyRow>& rows, const char* failed) {
  Release(family);
  // Sized once: the twins point at their originals, which must not move.
  family.m_vecSurface.resize(rows.size());
  family.m_vecInfo.reserve(rows.size());
  for (const FamilyRow& r : rows) {
    DDSURFACEINFO row;
    // A name longer than szFile is cut to fit and always terminated.
    std::snprintf(row.szFile, sizeof row.szFile, "%s", r.file.c_str());
    row.bColorKey = 1;
    row.nMemType = r.memType;
    row.nMirrorW = r.mirrorW;
    // shareOf names an earlier row in each family, so the loop below has made the original before
    // it reaches the twin. Without Direct3D no sharing is set and each row is made by itself.
    if (lpDTCon && r.shareOf >= 0) row.lpShareSD = &family.m_vecSurface[static_cast<std::size_t>(r.shareOf)];
    family.m_vecInfo.push_back(row);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A close stops the family between two pictures; the scene that loads it never runs.
    if (LoadingStopped()) return;
    const DDSURFACEINFO& row = family.m_vecInfo[i];
    // A failure is only reported and the loop goes on, so the surfaces after it keep their
    // indices.
    if (DDCreateSurfaceFromFile(&family.m_vecSurface[i], row.szFile, row.bColorKey, nBpp, row.nMemType, row.MemType,
                                row.lpShareSD, row.bPalIndex, row.nMirrorW, row.nMirrorH, 0) != 0)
      ReportPrintf(failed, row.szFile);
  }
}

}  // namespace

void LoadBmpExcPictures(cStagePictures& pictures) {
  const std::vector<cBmpCharaExcData>& entries = g_Database.m_vecBmpCharaExc;
  std::vector<FamilyRow> rows;
  // Entry 0 gets no surfaces, so entry n begins at 4 * (n - 1): entry 3 has 8 plain, 9 mirrored,
  // and 10 and 11 as their twins. All three later rows share from the plain one.
  for (std::size_t n = 1; n < entries.size(); ++n) {
    const cBmpCharaExcData& entry = entries[n];
    // Wide cells count in units of 32, held to 1 to 16: a width of 3 gives 96, 0 gives 32 and 40
    // gives 512.
    const int mirrorW = entry.m_bWideCells ? std::clamp(entry.m_nCellWidth, 1, kMaxCellScale) * kCell : kCell;
    const int first = static_cast<int>(rows.size());
    rows.push_back({entry.m_strFile, 0, 0, -1});
    rows.push_back({entry.m_strFile, 0, mirrorW, first});
    rows.push_back({entry.m_strFile, 1, 0, first});
    rows.push_back({entry.m_strFile, 1, mirrorW, first});
  }
  Load(pictures.m_BmpExc, rows, kBmpExcLoadFailed);
}

void LoadSwordPictures(cStagePictures& pictures) {
  std::vector<FamilyRow> rows;
  // Types count from 0 here, so type 2 has surfaces 8 to 11. Left and right are separate files,
  // and each twin shares with its own side: 10 with 8, 11 with 9.
  for (const cSwordTypeData& type : g_Database.m_vecSwordType) {
    const int first = static_cast<int>(rows.size());
    rows.push_back({type.m_strLeftFile, 0, 0, -1});
    rows.push_back({type.m_strRightFile, 0, 0, -1});
    rows.push_back({type.m_strLeftFile, 1, 0, first});
    rows.push_back({type.m_strRightFile, 1, 0, first + 1});
  }
  Load(pictures.m_Sword, rows, kSwordLoadFailed);
}

void LoadEffectPictures(cStagePictures& pictures) {
  const std::vector<cEffectData>& entries = g_Database.m_vecEffect;
  std::vector<FamilyRow> rows;
  // Entry n begins at 2 * (n - 1), its twin right after it: entry 3 has 4 and 5. With an empty
  // table the loop is skipped, and Load still releases the old family.
  for (std::size_t n = 1; n < entries.size(); ++n) {
    const int first = static_cast<int>(rows.size());
    rows.push_back({entries[n].m_strFile, 0, 0, -1});
    rows.push_back({entries[n].m_strFile, 1, 0, first});
  }
  Load(pictures.m_Effect, rows, kEffectLoadFailed);
}

void ReleaseStagePictures(cStagePictures& pictures) {
  Release(pictures.m_BmpExc);
  Release(pictures.m_Sword);
  Release(pictures.m_Effect);
}

// Only names are written, so Enter calls this before it loads the slots. With three picture
// layers, rows 56 to 58 get files and 59 to 63 lose the name an earlier stage left; layers past
// the eighth get no row.
void NameBackgroundRows(const cStageData& stage) {
  for (int i = 0; i < kBackgroundRows; ++i) {
    const std::size_t layer = static_cast<std::size_t>(i);
    const bool picture = layer < stage.m_vecBackground.size() && !stage.m_vecBackground[layer].m_bFill;
    DDSURFACEINFO& row = g_SurfaceInfoTable[static_cast<std::size_t>(kBackgroundRow + i)];
    std::snprintf(row.szFile, sizeof row.szFile, "%s",
                  picture ? stage.m_vecBackground[layer].m_strPicture.c_str() : "");
  }
}

// Loading the sword pictures: per sword type the picture facing left, the one facing right, and a system-memory twin of each that shares its texture under Direct3D.
#include "scene/SwordLoad.h"

#include <cstdio>
#include <string>

#include "data/Database.h"
#include "gfx/BitmapLoad.h"
#include "gfx/Device.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"
#include "stage/SwordPictures.h"

namespace {

constexpr const auto& kSwordLoadFailed = "ソード %s 読み込み失敗！"_sj;
constexpr int kPerType = 4;

DDSURFACEINFO SwordRow(const std::string& file, int twin, DDSURFACEDATA* shared) {
  DDSURFACEINFO row;
  std::snprintf(row.szFile, sizeof row.szFile, "%s", file.c_str());
  row.bColorKey = 1;
  row.nMemType = twin;
  row.lpShareSD = shared;
  return row;
}

}  // namespace

void ReleaseSwordPictures() {
  DDReleaseSurfaceVector(g_vecSwordSurface);
  g_vecSwordSurface.clear();
  g_vecSwordInfo.clear();
}

void LoadSwordPictures() {
  ReleaseSwordPictures();
  const std::vector<cSwordTypeData>& types = g_Database.m_vecSwordType;
  // Reserved whole: the twins point at their originals, which must not move.
  g_vecSwordSurface.reserve(types.size() * kPerType);
  g_vecSwordInfo.reserve(types.size() * kPerType);
  for (const cSwordTypeData& type : types) {
    const std::size_t first = g_vecSwordSurface.size();
    for (int k = 0; k < kPerType; ++k) {
      const int twin = k / 2;
      DDSURFACEDATA* shared = twin && lpDTCon ? &g_vecSwordSurface[first + static_cast<std::size_t>(k - 2)] : nullptr;
      g_vecSwordInfo.push_back(SwordRow(k % 2 == 0 ? type.m_strLeftFile : type.m_strRightFile, twin, shared));
      g_vecSwordSurface.emplace_back();
    }
  }
  for (std::size_t i = 0; i < g_vecSwordSurface.size(); ++i) {
    const DDSURFACEINFO& row = g_vecSwordInfo[i];
    if (DDCreateSurfaceFromFile(&g_vecSwordSurface[i], row.szFile, row.bColorKey, nBpp, row.nMemType, row.MemType,
                                row.lpShareSD, row.bPalIndex, row.nMirrorW, row.nMirrorH, 0) != 0)
      ReportPrintf(kSwordLoadFailed, row.szFile);
  }
}

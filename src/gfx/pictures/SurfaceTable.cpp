// The table loader: the surfaces of a table made from their rows, from files or empty.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gfx/device/Device.h"
#include "gfx/device/Surface.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapPicture.h"
#include "gfx/pictures/PicturesAhead.h"
#include "gfx/pictures/TexturePixels.h"
#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "shell/LoadingStop.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

namespace {
constexpr const auto& kLoadFailed = "%s の読み込みに失敗！"_sj;
}  // namespace

bool DDLoadSurfaceTable(DDSURFACEDATA* lpTable, const int* lpIndices, int nCount) {
  // The pictures are decoded ahead in parallel; the surfaces are still made here one by one in
  // table order, so a slot shared with another is made after it and every line keeps its place.
  std::vector<std::string> files;
  for (int k = 0; lpSDTable.lpInfo && k < nCount; ++k) {
    const int i = lpIndices[k];
    // A picture made ahead is taken from there.
    if (i >= 0 && i < lpSDTable.nCount && std::strcmp(lpSDTable.lpInfo[i].szFile, "E") != 0 &&
        !DDPictureAhead(lpSDTable.lpInfo[i].szFile))
      files.emplace_back(lpSDTable.lpInfo[i].szFile);
  }
  PicturePrefetch prefetch(files, TextureMaker());
  std::set<std::string> missing;
  for (int k = 0; k < nCount; ++k) {
    // A close stops the load between two pictures: those made stay for the release.
    if (LoadingStopped()) return false;
    const int i = lpIndices[k];
    // Rows are those given to DDInit; an index outside them would read past the table.
    if (!lpTable || !lpSDTable.lpInfo || i < 0 || i >= lpSDTable.nCount) return false;
    DDSURFACEDATA& sd = lpTable[i];
    const DDSURFACEINFO& row = lpSDTable.lpInfo[i];
    DDReleaseSurface(&sd);
    if (std::strcmp(row.szFile, "E") != 0) {
      // A game may leave out an optional picture: one line says so, the slot stays empty. A row
      // without a name has nothing to say.
      if (row.bOptional && !plat::FileExists(row.szFile)) {
        if (row.szFile[0] && missing.insert(row.szFile).second) ReportPrintf("Optional picture %s: none", row.szFile);
        continue;
      }
      const int r = DDCreateSurfaceFromFile(&sd, row.szFile, row.bColorKey, nBpp, row.nMemType, row.MemType,
                                            row.lpShareSD, row.bPalIndex, row.nMirrorW, row.nMirrorH, 0);
      if (!DDCheckResult(r) && !row.bOptional) {
        ReportError(kLoadFailed, row.szFile);
        return false;
      }
    } else if (!DDCreateSurface(&sd, row.nEmptyW, row.nEmptyH, row.bColorKey, row.nMemType, row.MemType, row.lpShareSD,
                                0) &&
               !row.bOptional) {
      OutOfMemoryBox();
      ReportPrintf("Surface %d (%d x %d) cannot be made", i, row.nEmptyW, row.nEmptyH);
      return false;
    }
  }
  return true;
}

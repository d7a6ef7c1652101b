// The table loader: the surfaces of a table made from their rows, from files or empty.
#include <cstring>

#include "gfx/BitmapLoad.h"
#include "gfx/Device.h"
#include "gfx/Surface.h"
#include "platform/SjisLiteral.h"
#include "shell/MesBox.h"
#include "shell/Report.h"

bool DDLoadSurfaceTable(DDSURFACEDATA* lpTable, const int* lpIndices, int nCount) {
  for (int k = 0; k < nCount; ++k) {
    const int i = lpIndices[k];
    // Rows are those given to DDInit; an index outside them would read past the table.
    if (!lpTable || !lpSDTable.lpInfo || i < 0 || i >= lpSDTable.nCount) return false;
    DDSURFACEDATA& sd = lpTable[i];
    const DDSURFACEINFO& row = lpSDTable.lpInfo[i];
    DDReleaseSurface(&sd);
    if (std::strcmp(row.szFile, "E") != 0) {
      const int r = DDCreateSurfaceFromFile(&sd, row.szFile, row.bColorKey, nBpp, row.nMemType, row.MemType,
                                            row.lpShareSD, row.bPalIndex, row.nMirrorW, row.nMirrorH, 0);
      if (!DDCheckResult(r) && !row.bOptional) {
        ErrorBoxF("%s の読み込みに失敗！"_sj, row.szFile);
        return false;
      }
    } else if (!DDCreateSurface(&sd, row.nEmptyW, row.nEmptyH, row.bColorKey, row.nMemType, row.MemType,
                                row.lpShareSD, 0) &&
               !row.bOptional) {
      OutOfMemoryBox();
      return false;
    }
  }
  return true;
}

// Frames and framed boxes from fills and one blit.
#include "gfx/text/Frame.h"

#include "gfx/Coord.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"

void DDDrawFrame(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nThick, DWORD dwPalNum) {
  const int c = static_cast<int>(dwPalNum);
  D3DBeginRectBatch();
  DDFillRect(lpDstSD, x, y, nWidth, nThick, c);
  DDFillRect(lpDstSD, x, CoordSum(y, nHeight, -static_cast<long long>(nThick)), nWidth, nThick, c);
  DDFillRect(lpDstSD, x, y, nThick, nHeight, c);
  DDFillRect(lpDstSD, CoordSum(x, nWidth, -static_cast<long long>(nThick)), y, nThick, nHeight, c);
  D3DEndRectBatch();
}

void DDDrawFrameBox(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpBackSD, int nThick,
                    DWORD dwPalNum) {
  // A font whose window picture slot is empty still gets its frame.
  if (lpBackSD) DDBlt(lpDstSD, x, y, nWidth, nHeight, lpBackSD, 0, 0, 1);
  const long long t = nThick;
  DDDrawFrame(lpDstSD, CoordSum(x, -t), CoordSum(y, -t), CoordSum(nWidth, 2 * t), CoordSum(nHeight, 2 * t), nThick,
              dwPalNum);
}

// Frames and framed boxes from fills and one blit.
#include "gfx/Frame.h"

#include "gfx/Batch.h"
#include "gfx/Blit.h"

void DDDrawFrame(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nThick, DWORD dwPalNum) {
  const int c = static_cast<int>(dwPalNum);
  D3DBeginRectBatch();
  DDFillRect(lpDstSD, x, y, nWidth, nThick, c);
  DDFillRect(lpDstSD, x, y + nHeight - nThick, nWidth, nThick, c);
  DDFillRect(lpDstSD, x, y, nThick, nHeight, c);
  DDFillRect(lpDstSD, x + nWidth - nThick, y, nThick, nHeight, c);
  D3DEndRectBatch();
}

void DDDrawFrameBox(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpBackSD, int nThick,
                    DWORD dwPalNum) {
  // A font whose window picture slot is empty still gets its frame.
  if (lpBackSD) DDBlt(lpDstSD, x, y, nWidth, nHeight, lpBackSD, 0, 0, 1);
  DDDrawFrame(lpDstSD, x - nThick, y - nThick, nWidth + 2 * nThick, nHeight + 2 * nThick, nThick, dwPalNum);
}

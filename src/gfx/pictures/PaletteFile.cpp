// Palettes read from pictures: the palette picture, its colour block, and the transparent colour.
#include "gfx/device/Device.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapPicture.h"
#include "gfx/pictures/Palette.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

namespace {

// Loads szFile into a system-memory surface without key, share, map or cells.
int LoadTemporary(DDSURFACEDATA& tmp, const char* szFile) {
  return DDCreateSurfaceFromFile(&tmp, szFile, 0, nBpp, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, 0);
}

// An index past the end of the picture's table gives black, so a BMP with a short table still
// fills all 256 entries. Table colours hold red in bits 16 to 23: 0x00FF8000 becomes red 255,
// green 128, blue 0.
PALETTEENTRY FromTable(const BitmapImage& img, int i, BYTE flags) {
  const DWORD rgb = i < static_cast<int>(img.vecPalette.size()) ? img.vecPalette[static_cast<std::size_t>(i)] : 0;
  return PALETTEENTRY{BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb), flags};
}

}  // namespace

// False means a null lpPal or a picture that could not be read. A failure to make or lock the
// temporary surface further down still returns true and leaves lpPal as it stood.
bool DDLoadPaletteFromFile(PALETTEENTRY* lpPal, const char* szFile) {
  BitmapImage img;
  if (!lpPal || !LoadPictureFile(szFile ? szFile : "", PictureFormats::BmpOnly, img)) return false;
  bool bTableUsed = false;
  // Under Direct3D the table goes in first, so entries that DDSetPalette_UnPal later skips keep
  // these colours.
  if (lpDTCon && img.nBitCount == 8) {
    for (int i = 0; i < 256; ++i) lpPal[i] = FromTable(img, i, 255);
  }
  if (lpDDCon && nBpp == 8 && img.nBitCount == 8) {
    // Entries 0 to 9 and 246 to 255, where Windows keeps its static colours, are marked
    // PC_EXPLICIT; the 236 between them get PC_RESERVED.
    for (int i = 0; i < 256; ++i) lpPal[i] = FromTable(img, i, i >= 10 && i <= 245 ? PC_RESERVED : PC_EXPLICIT);
    bTableUsed = true;
  }
  if (lpDDCon && nBpp == 8 && lpDDPalette) lpDDPalette->SetEntries(0, 256, lpPal);
  if (!bTableUsed && (nBpp == 16 || nBpp == 24 || nBpp == 32)) {
    DDSURFACEDATA tmp;
    // The return value is not needed: on a failed lock the entries simply stay as they are.
    if (LoadTemporary(tmp, szFile) == 0) DDSetPalette_UnPal(lpPal, &tmp);
    DDReleaseSurface(&tmp);
  }
  return true;
}

// Reads the palette from a block of 16 by 16 pixels whose top left corner is at (0, 8), one pixel
// per entry, row by row. Returns 0 only when the lock fails; 1 does not mean that any entry was
// changed.
int DDSetPalette_UnPal(PALETTEENTRY* lpPal, DDSURFACEDATA* lpSD) {
  SurfaceLock lock;
  lock.Lock(lpSD);
  if (!lock.m_lpBits) {
    if (lpDTCon) DebugLogPrintf("DDSetPalette_UnPal Lock Err");
    return 0;
  }
  const SoftSurface& s = lock.Pixels();
  const DDCOLORFORMAT& f = DDPixelFormat;
  for (int i = 0; i < 256; ++i) {
    // Entry 35, for example, is the pixel at x = 3, y = 10.
    const int x = i % 16, y = 8 + i / 16;
    // A picture smaller than the palette block keeps the entries it does not cover.
    if (x >= s.Width() || y >= s.Height() || x >= lock.m_lpSD->nWidth || y >= lock.m_lpSD->nHeight) continue;
    const DWORD p = s.GetPixel(x, y);
    PALETTEENTRY& e = lpPal[i];
    if (lpDTCon && nBpp == 16) {
      // A pixel with zero alpha leaves its entry untouched.
      if (((p >> f.nAShift) & f.nAMax) == 0) continue;
      // Stretches a channel to 0..255, rounding down: 16 of 31 gives 131. A channel the format
      // lacks has max 0 and must not reach the division.
      auto scale = [&](int shift, int max) { return BYTE(max ? int((p >> shift) & max) * 255 / max : 0); };
      e.peRed = scale(f.nRShift, f.nRMax);
      e.peGreen = scale(f.nGShift, f.nGMax);
      e.peBlue = scale(f.nBShift, f.nBMax);
    } else if (lpDTCon && nBpp == 32) {
      if ((p >> 24) == 0) continue;
      e = PALETTEENTRY{BYTE(p >> 16), BYTE(p >> 8), BYTE(p), BYTE(p >> 24)};
    } else if (lpDDCon && nBpp == 16) {
      // Channels are stored in the format's own range here, not widened: a full 5-bit red is 31.
      // peFlags keeps its value.
      e.peRed = BYTE((p >> f.nRShift) & (f.nRMax & 0xFF));
      e.peGreen = BYTE((p >> f.nGShift) & (f.nGMax & 0xFF));
      e.peBlue = BYTE((p >> f.nBShift) & (f.nBMax & 0xFF));
    } else if (lpDDCon && nBpp == 32) {
      e = PALETTEENTRY{BYTE(p >> 16), BYTE(p >> 8), BYTE(p), BYTE(p >> 24)};
    } else {
      // The branch depends on the back end and depth, not on the pixel, so no later entry could be
      // read either.
      break;
    }
  }
  return 1;
}

// Makes the colour of the picture's top left pixel the transparent one.
int SetTrans(const char* szFile) {
  DDSURFACEDATA tmp;
  if (!DDCheckResult(LoadTemporary(tmp, szFile ? szFile : ""))) {
    ReportPrintfEcho("%s 作成失敗！"_sj, szFile ? szFile : "");
    DDReleaseSurface(&tmp);
    return 0;
  }
  SurfaceLock lock;
  lock.Lock(&tmp);
  if (!lock.m_lpBits) {
    DebugLogPrintf("%s", "Lock 失敗！"_sj);
    DDReleaseSurface(&tmp);
    return 0;
  }
  const DWORD p = lock.Pixels().GetPixel(0, 0);
  if (lpDTCon && nBpp == 16) {
    dwColorKey = p & 0xFFFF;
    if (szFile) {
      BitmapImage img;
      if (!LoadPictureFile(szFile, PictureFormats::BmpPngJpeg, img)) {
        lock.Unlock();
        DDReleaseSurface(&tmp);
        return 0;
      }
      // The surface holds only 16-bit colour, so the full 8-bit channels come from the file's
      // first table entry. CurrentTextureRecipe builds its key from them at 16 bits.
      if (img.nBitCount == 8 && !img.vecPalette.empty()) {
        const DWORD rgb = img.vecPalette[0];
        lpDTCon->rgbTransmit_16 = RGBTRIPLE{BYTE(rgb), BYTE(rgb >> 8), BYTE(rgb >> 16)};
      }
    }
    const DDCOLORFORMAT& f = DDPixelFormat;
    // These are raw channel values, at most 31 or 63, unlike the 0..255 passed at 32 bits.
    DDSetTransmit(BYTE((p >> f.nRShift) & f.nRMax), BYTE((p >> f.nGShift) & f.nGMax), BYTE((p >> f.nBShift) & f.nBMax));
    DebugLogPrintf("SetTrans(filename) lpDTCon->wTransmit_16 = (%x)", lpDTCon->wTransmit_16);
  } else if (lpDTCon && nBpp == 32) {
    DDSetTransmit(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
  } else if (lpDDCon) {
    dwColorKey = p;
    if (nBpp == 32) lpDDCon->rgbTransmit = RGBTRIPLE{BYTE(p), BYTE(p >> 8), BYTE(p >> 16)};
  }
  // The lock object outlives the release below, so the surface is unlocked by hand first.
  lock.Unlock();
  DDReleaseSurface(&tmp);
  return 1;
}

// Palette tables, palette colours as pixel values of the active mode, and the transparent colour.
#include "gfx/pictures/Palette.h"

#include "gfx/device/Device.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

// Turns palette entries and the transparent colour into pixel values for the mode in use. Results
// depend on lpDTCon, which is set under Direct3D, and on nBpp or DDPixelFormat, so they must be
// fetched again after a mode change. DDSetTransmit stores the clear value that PalNumToRGB returns
// for index 0 under Direct3D, so it has to run first there.
PALETTEENTRY BasePal[256];
PALETTEENTRY ScreenPal[256];

DWORD PalNumToRGB(DWORD dwPalNum) {
  // The index is unsigned, so a negative number passed in is caught here too.
  if (dwPalNum > 255) {
    // Under DirectDraw the index would read past the 256 entries of BasePal.
    DebugLogPrintf("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(dwPalNum));
    return 0;
  }
  const PALETTEENTRY& e = BasePal[dwPalNum];
  if (lpDTCon) {
    if (nBpp == 8) return dwPalNum;
    // Index 0 means transparent here, so the colour in BasePal[0] is not used; the other entries
    // get full alpha.
    if (dwPalNum == 0) return lpDTCon->dwTransmitClear;
    return 0xFF000000u | DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue;
  }
  switch (nBpp) {
    case 8: return dwPalNum;
    case 16: return DDPalToRGB16(e);
    case 24:
    case 32: return DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue;
    default: return 0;
  }
}

// The 0 returned under Direct3D is also a possible pixel value, so callers test lpDTCon first, as
// PalNumToRGB does.
DWORD DDPalToRGB16(const PALETTEENTRY& e) {
  if (lpDTCon) {
    DebugLogPrintf("%s", "DDPalToRGB16はDirect3Dでは未対応"_sj);
    return 0;
  }
  const DDCOLORFORMAT& f = DDPixelFormat;
  return DWORD(e.peBlue & f.nBMax) << f.nBShift | DWORD(e.peGreen & f.nGMax) << f.nGShift |
         DWORD(e.peRed & f.nRMax) << f.nRShift;
}

void DDSetTransmit(BYTE r, BYTE g, BYTE b) {
  if (lpDTCon) {
    // RGBTRIPLE starts with its blue member, hence the order b, g, r.
    lpDTCon->rgbTransmit = RGBTRIPLE{b, g, r};
    DebugLogPrintf(
        "SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,"
        "lpDTCon->rgbTransmit.rgbtBlue = %d",
        r, g, b);
    if (nBpp != 32 && nBpp != 16) return;
    lpDTCon->dwTransmitClear = 0;
    lpDTCon->dwTransmitOpaque = 0xFF000000u | DWORD(r) << 16 | DWORD(g) << 8 | b;
    if (nBpp == 32) {
      lpDTCon->wTransmit_16 = 0;
      lpDTCon->wTransmitOpaque_16 = 0;
      dwColorKey = 0;
    } else {
      const DDCOLORFORMAT& f = DDPixelFormat;
      lpDTCon->wTransmit_16 = 0;
      lpDTCon->wTransmitOpaque_16 = WORD((b & f.nBMax) << f.nBShift | (g & f.nGMax) << f.nGShift |
                                         (r & f.nRMax) << f.nRShift | (f.nAMax & 1) << f.nAShift);
    }
    return;
  }
  if (!lpDDCon) return;
  if (nBpp == 16) {
    const DDCOLORFORMAT& f = DDPixelFormat;
    // Channels are scaled down and truncated: with a maximum of 31, 128 becomes 128 * 31 / 255 =
    // 15, and 0 to 8 all become 0.
    dwColorKey =
        WORD((b * f.nBMax / 255) << f.nBShift | (g * f.nGMax / 255) << f.nGShift | (r * f.nRMax / 255) << f.nRShift);
    DebugLogPrintf("%s",
                   "※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は"_sj
                   "未対応！"_sj);
    if (g_bDebugLog) {
      // Expands a channel to 0 to 255 for the message: 15 of 31 shows as 123. A zero maximum gives
      // 0 instead of a division by zero.
      auto back = [](DWORD key, int shift, int max) { return max ? int((key >> shift) & max) * 255 / max : 0; };
      DebugBoxF("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<int>(dwColorKey), r, g, b,
                back(dwColorKey, f.nRShift, f.nRMax), back(dwColorKey, f.nGShift, f.nGMax),
                back(dwColorKey, f.nBShift, f.nBMax));
    }
  } else if (nBpp == 32) {
    dwColorKey = DWORD(r) << 16 | DWORD(g) << 8 | b;
    lpDDCon->rgbTransmit = RGBTRIPLE{b, g, r};
  }
}

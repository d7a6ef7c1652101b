// Picture files turned into surfaces of the screen's format (DirectDraw) or textures (Direct3D).
#include "gfx/pictures/BitmapLoad.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/device/Device.h"
#include "gfx/effects/Mirror.h"
#include "gfx/pictures/BitmapPicture.h"
#include "gfx/pictures/PalIndex.h"
#include "gfx/pictures/Palette.h"
#include "gfx/pictures/PicturesAhead.h"
#include "gfx/pictures/TexturePixels.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

namespace {

void SetText(char (&dst)[260], const char* src) { std::snprintf(dst, sizeof dst, "%s", src ? src : ""); }

BYTE R(DWORD c) { return static_cast<BYTE>(c >> 16); }
BYTE G(DWORD c) { return static_cast<BYTE>(c >> 8); }
BYTE B(DWORD c) { return static_cast<BYTE>(c); }

// What GDI makes of a picture colour on a surface of another depth: channels truncated.
DWORD GdiPixel(D3DFORMAT fmt, DWORD rgb) {
  if (fmt == D3DFMT_R8G8B8 || fmt == D3DFMT_X8R8G8B8 || fmt == D3DFMT_A8R8G8B8) return rgb & 0xFFFFFF;
  const DDCOLORFORMAT& f = DDPixelFormat;
  auto narrow = [](DWORD c, int max) { return c * static_cast<DWORD>(max + 1) >> 8; };
  return narrow(B(rgb), f.nBMax) << f.nBShift | narrow(G(rgb), f.nGMax) << f.nGShift |
         narrow(R(rgb), f.nRMax) << f.nRShift;
}

// An 8-bit surface shows palette indices: a colour picture is matched to the nearest entry.
class NearestEntry {
 public:
  BYTE operator()(DWORD rgb) {
    if (auto it = m_Cache.find(rgb); it != m_Cache.end()) return it->second;
    int best = 0;
    long long bestDist = -1;
    for (int i = 0; i < 256; ++i) {
      const long long dr = BasePal[i].peRed - R(rgb), dg = BasePal[i].peGreen - G(rgb), db = BasePal[i].peBlue - B(rgb);
      const long long d = dr * dr + dg * dg + db * db;
      if (bestDist < 0 || d < bestDist) best = i, bestDist = d;
    }
    return m_Cache[rgb] = static_cast<BYTE>(best);
  }

 private:
  std::unordered_map<DWORD, BYTE> m_Cache;
};

// Writes picture pixel (x, y) at its place on the surface for every pixel of whole mirror
// cells (all pixels without cells); a partial last cell keeps what the surface held.
template <class F>
void ForEachPlacedPixel(const BitmapImage& img, int surfW, int surfH, int nMirrorW, int nMirrorH, F&& put) {
  const int w = std::min(img.nWidth, surfW), h = std::min(img.nHeight, surfH);
  for (int y = 0; y < h; ++y) {
    const int ty = nMirrorH ? MirrorCellIndex(y, nMirrorH) : y;
    if (ty >= img.nHeight) break;
    for (int x = 0; x < w; ++x) {
      const int tx = nMirrorW ? MirrorCellIndex(x, nMirrorW) : x;
      if (tx >= img.nWidth) break;
      if (tx < surfW && ty < surfH) put(x, y, tx, ty);
    }
  }
}

bool CopyImage(DDSURFACEDATA* lpSD, const BitmapImage& img, const char* szFile, int nBpp, int bPalIndex, int nMirrorW,
               int nMirrorH) {
  SoftSurface* s = lpSD->lpDDS ? lpSD->lpDDS->lpSurface : nullptr;
  if (!s) return false;
  // Zero or negative cell sizes flip nothing (a negative one would index outside the rows).
  nMirrorW = std::max(nMirrorW, 0);
  nMirrorH = std::max(nMirrorH, 0);
  if (nBpp == 8) {
    if (s->Width() != img.nWidth || s->Height() != img.nHeight) {
      ReportPrintfEcho("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", szFile, s->Width(), s->Height(), img.nWidth,
                       img.nHeight);
      // Left as it was: taking the picture's size would let blits read past the surface.
      return false;
    }
    NearestEntry nearest;
    ForEachPlacedPixel(img, s->Width(), s->Height(), nMirrorW, nMirrorH, [&](int x, int y, int tx, int ty) {
      const std::size_t i = static_cast<std::size_t>(y) * img.nWidth + x;
      s->SetPixel(tx, ty, img.IsIndexed() ? img.vecIndex[i] : nearest(img.vecPixel[i] & 0xFFFFFF));
    });
  } else {
    const bool convert16 = nBpp == 16 && !img.IsIndexed() && img.nBitCount >= 24;
    ForEachPlacedPixel(img, s->Width(), s->Height(), nMirrorW, nMirrorH, [&](int x, int y, int tx, int ty) {
      const DWORD rgb = img.Pixel(x, y) & 0xFFFFFF;
      s->SetPixel(tx, ty, convert16 ? DDConvertPixel16(rgb) : GdiPixel(s->Format(), rgb));
    });
  }
  // The record never claims more than the surface holds (a file that grew since it was made).
  lpSD->nWidth = lpSD->nTexWidth = std::min(img.nWidth, s->Width());
  lpSD->nHeight = lpSD->nTexHeight = std::min(img.nHeight, s->Height());
  lpSD->nMirrorW = nMirrorW;
  lpSD->nMirrorH = nMirrorH;
  SetText(lpSD->szFile, szFile);
  if (bPalIndex && nBpp != 8) return DDMakePalIndexMap(lpSD->lpDDS->lpPalIndex, lpSD) != 0;
  delete[] lpSD->lpDDS->lpPalIndex;
  lpSD->lpDDS->lpPalIndex = nullptr;
  return true;
}

int CreateFromFileDD(DDSURFACEDATA* lpSD, const char* szFile, int bColorKey, int nBpp, int nMemType, int bPalIndex,
                     int nMirrorW, int nMirrorH) {
  const std::shared_ptr<const BitmapImage> picture = LoadSharedPicture(szFile ? szFile : "", PictureFormats::BmpOnly);
  if (!picture) {
    DebugLogPrintf("%s", szFile ? szFile : "");
    return 8;
  }
  const BitmapImage& img = *picture;
  if (!DDCreateSurface(lpSD, img.nWidth, img.nHeight, bColorKey, nMemType, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)) return 4;
  if (!CopyImage(lpSD, img, szFile, nBpp, bPalIndex, nMirrorW, nMirrorH)) return 8;
  lpSD->nMemType = nMemType;
  return 0;
}

// The texture's pixels made before this load for szFile under recipe: ahead of it, or by the
// calling thread's prefetch under the settings of now. Used when they fit the texture just made
// (zeroed, never touched): exchanged, they cost no pass over its memory.
bool TakeTexturePixels(const char* szFile, const TextureRecipe& recipe, std::unique_ptr<SoftSurface> made,
                       SoftSurface& texture) {
  PicturePrefetch* prefetch = PicturePrefetch::Current();
  if (!made && prefetch && recipe == CurrentTextureRecipe(::nBpp)) made = prefetch->TakeFinished(szFile);
  if (!made || made->Width() != texture.Width() || made->Height() != texture.Height() ||
      made->Format() != texture.Format())
    return false;
  texture.SwapPixels(*made);
  return true;
}

int CreateFromFileD3D(DDSURFACEDATA* lpSD, const char* szFile, int bColorKey, int nBpp, int nMemType,
                      DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare, int bPalIndex, int nMirrorW, int nMirrorH,
                      int bRestore) {
  // Made again from scratch: whatever the record held before is let go first.
  if (!bRestore && lpSD->lpDT) DDReleaseSurface(lpSD);
  lpSD->AllocBackEnd();
  DTDATA* dt = lpSD->lpDT;
  if (!bRestore) {
    SetText(lpSD->szName, "OffScreenFromFile");
    SetText(lpSD->szFile, szFile);
    dt->MemType = MemType;
    dt->bColorKey = bColorKey == 1;
    // A shared slot has no texture of its own: every draw from it goes to the texture it names.
    lpSD->lpShareSD = lpShare;
    if (!lpShare) {
      dt->nNumber = lpDTCon->nTextureCount++;
      dt->lpVB = new SoftVertexBuffer{std::vector<TLVERTEX>(4)};
    }
  }
  const TextureRecipe recipe = CurrentTextureRecipe(nBpp);
  PictureAhead ahead = DDTakePictureAhead(szFile ? szFile : "", recipe);
  const std::shared_ptr<const BitmapImage> picture =
      ahead.picture ? std::move(ahead.picture) : LoadSharedPicture(szFile ? szFile : "", PictureFormats::BmpPngJpeg);
  if (!picture) {
    if (szFile && *szFile) ReportPrintf("LoadImage Err %s", szFile);
    return 8;
  }
  const BitmapImage& img = *picture;
  const bool ownTexture = !lpShare;
  if (lpShare) {
    lpSD->nWidth = lpSD->nTexWidth = img.nWidth;
    lpSD->nHeight = lpSD->nTexHeight = img.nHeight;
  } else {
    int w = img.nWidth, h = img.nHeight;
    DDRoundTextureSize(w, h);
    if (!DDCheckTextureSize(w, h))
      ReportPrintf("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)"_sj, szFile);
    if (dt->MemType == DTMEMORYTYPE_VIDEO_NORT) {
      DebugLogPrintf("%s",
                     "DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対"_sj
                     "応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを"_sj
                     "作成します。"_sj);
      dt->MemType = DTMEMORYTYPE_VIDEO_RT;
    }
    // A texture made from a file is never a render target.
    dt->bRenderTarget = 0;
    SoftTexture* tex = nullptr;
    if (dt->MemType == DTMEMORYTYPE_VIDEO_RT) {
      if (D3DCreateSoftTexture(w, h, false, true, tex) == D3DERR_OUTOFVIDEOMEMORY) {
        ReportPrintf("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)"_sj, szFile);
        dt->MemType = DTMEMORYTYPE_SYSTEM;
      }
    }
    if (dt->MemType == DTMEMORYTYPE_SYSTEM && !bRestore) {
      const HRESULT hr = D3DCreateSoftTexture(w, h, false, false, tex);
      if (hr != D3D_OK) {
        ReportPrintf("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), szFile);
        if (!lpDTCon->strTextureErr.empty()) ErrorBoxF("%s", lpDTCon->strTextureErr.c_str());
        plat::PostMessage(g_hWnd.load(), WM_CLOSE, 0, 0);
        return hr;
      }
    }
    if (tex) {
      // Made ahead under the same recipe, or made here.
      if (!TakeTexturePixels(szFile, recipe, std::move(ahead.pixels), *tex->level0))
        FillTexture(*tex->level0, img, recipe.key);
      delete dt->lpTexture;
      dt->lpTexture = tex;
    } else if (!dt->lpTexture) {
      // A restore that ran out of video memory has no texture to keep.
      ReportPrintf("テクスチャの作成に失敗。(%s)"_sj, szFile);
      return D3DERR_OUTOFVIDEOMEMORY;
    }
    dt->lpSurface = dt->lpTexture->level0.get();
    dt->desc = D3DSURFACE_DESC{dt->lpSurface->Format(), dt->lpSurface->Width(), dt->lpSurface->Height()};
    lpSD->nWidth = img.nWidth;
    lpSD->nHeight = img.nHeight;
    lpSD->nTexWidth = dt->desc.Width;
    lpSD->nTexHeight = dt->desc.Height;

    if (nMirrorW || nMirrorH) {
      DDSURFACEDATA temporary;
      const int rc =
          DDCreateSurfaceFromFile(&temporary, szFile, bColorKey, nBpp, nMemType, MemType, nullptr, 0, 0, 0, 0);
      const bool ok = rc == 0 && CreateMirror(lpSD, &temporary, nMirrorW, nMirrorH);
      DDReleaseSurface(&temporary);
      if (!ok) {
        ReportPrintf("CreateMirror Err");
        return 1;
      }
    }
  }
  if (!bRestore && ownTexture) TextureList.push_back(lpSD);
  lpSD->nMirrorW = nMirrorW;
  lpSD->nMirrorH = nMirrorH;
  lpSD->nMemType = nMemType;
  if (bPalIndex && nBpp != 8) {
    DDMakePalIndexMap(dt->lpPalIndex, lpSD);
  } else {
    delete[] dt->lpPalIndex;
    dt->lpPalIndex = nullptr;
  }
  return 0;
}

}  // namespace

DWORD DDConvertPixel16(DWORD rgb) {
  const WORD key = static_cast<WORD>(dwColorKey);
  if (lpDDCon) {
    const RGBTRIPLE& t = lpDDCon->rgbTransmit_16;
    if (R(rgb) == t.rgbtRed && G(rgb) == t.rgbtGreen && B(rgb) == t.rgbtBlue) return key;
  }
  const DDCOLORFORMAT& f = DDPixelFormat;
  DWORD blue = B(rgb) * static_cast<DWORD>(f.nBMax) / 255;
  const DWORD rest = (G(rgb) * static_cast<DWORD>(f.nGMax) / 255) << f.nGShift |
                     (R(rgb) * static_cast<DWORD>(f.nRMax) / 255) << f.nRShift;
  if ((blue << f.nBShift | rest) == key) blue = blue == static_cast<DWORD>(f.nBMax) ? blue - 1 : blue + 1;
  return blue << f.nBShift | rest;
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bColorKey, int nBpp, int nMemType,
                            DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare, int bPalIndex, int nMirrorW, int nMirrorH,
                            int bRestore) {
  if (!lpSD) return 4;
  if (lpDTCon)
    return CreateFromFileD3D(lpSD, szFile, bColorKey, nBpp, nMemType, MemType, lpShare, bPalIndex, nMirrorW, nMirrorH,
                             bRestore);
  return CreateFromFileDD(lpSD, szFile, bColorKey, nBpp, nMemType, bPalIndex, nMirrorW, nMirrorH);
}

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBpp, int bPalIndex, int nMirrorW, int nMirrorH) {
  if (lpDTCon || !szFile || !*szFile) return true;
  if (!lpSD) return false;
  BitmapImage img;
  if (!LoadPictureFile(szFile, PictureFormats::BmpOnly, img)) return false;
  return CopyImage(lpSD, img, szFile, nBpp, bPalIndex, nMirrorW, nMirrorH);
}

bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp) {
  if (lpDTCon) return true;
  if (!lpSD || !lpSD->lpDDS) return false;
  const int hadMap = lpSD->lpDDS->lpPalIndex != nullptr;
  const std::string file = lpSD->szFile;  // CopyBitmap writes szFile again
  return CopyBitmap(lpSD, file.c_str(), nBpp, hadMap, lpSD->nMirrorW, lpSD->nMirrorH);
}

int DDCheckBitmapSize(bool& bTooLarge, const char* szFile, int nMaxW, int nMaxH) {
  if (lpDTCon) return 1;
  BitmapImage img;
  if (!LoadPictureFile(szFile ? szFile : "", PictureFormats::BmpOnly, img)) {
    bTooLarge = false;
    return 0;
  }
  bTooLarge = img.nWidth > nMaxW || img.nHeight > nMaxH;
  return 1;
}

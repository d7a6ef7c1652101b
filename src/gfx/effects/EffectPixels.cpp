// What the software pixel effects share: the pixel form of the screen, locked views, clipped index
// ranges, the 16-bit Direct3D writer and the add mode of a blend pair.
#include "gfx/effects/EffectPixels.h"

#include <optional>

#include "gfx/device/Device.h"
#include "gfx/effects/EffectQuad.h"
#include "gfx/soft/SoftSurface.h"

// The Direct3D back end is tested first and has no 8-bit form; None tells callers to draw nothing.
PixelForm CurrentPixelForm() {
  if (lpDTCon) {
    if (nBpp == 16) return PixelForm::D3D16;
    if (nBpp == 32) return PixelForm::D3D32;
    return PixelForm::None;
  }
  if (!lpDD) return PixelForm::None;
  switch (nBpp) {
    case 8: return PixelForm::DD8;
    case 16: return PixelForm::DD16;
    case 32: return PixelForm::DD32;
    default: return PixelForm::None;
  }
}

// The smaller of the record's size and the pixels' real size bounds the view, so clipping against
// it stays inside the memory. A failed lock gives an empty view.
PixelView ViewOf(const SurfaceLock& lock) {
  if (!lock.m_lpBits) return PixelView{};
  const SoftSurface& s = lock.Pixels();
  return PixelView{lock.m_lpBits, lock.m_nPitch, std::min(lock.m_lpSD->nWidth, s.Width()),
                   std::min(lock.m_lpSD->nHeight, s.Height())};
}

bool LockPair(SurfaceLock& dst, DDSURFACEDATA* lpDst, SurfaceLock& src, DDSURFACEDATA* lpSrc) {
  dst.Lock(lpDst);
  if (!dst.m_lpBits) return false;
  // The source is only read; a source that is the destination itself is read as the effect writes it.
  DDSURFACEDATA* followed = lpSrc;
  if (lpDTCon) D3DFollowSurface(followed);
  // For a render-target texture, Lock gives the system-memory copy the destination lock also uses,
  // while LockForReading would give the texture itself, which sees no writes until Unlock.
  if (followed == dst.m_lpSD)
    src.Lock(lpSrc);
  else
    src.LockForReading(lpSrc);
  return src.m_lpBits != nullptr;
}

// Returns the half-open range of i in 0..n-1 for which d + i lies in the destination and start +
// i, or start - i when mirrored, in the source. With n 10, d -3, a large destination, mirrored
// start 7 and srcSize 6, it is 3 to 8, reading source 4 down to 0.
IndexRange CommonRange(long long n, long long d, int dstSize, SourceAxis src, int srcSize) {
  long long lo = std::max(0LL, -d), hi = std::min(n, static_cast<long long>(dstSize) - d);
  if (src.dir > 0) {
    lo = std::max(lo, -src.start);
    hi = std::min(hi, srcSize - src.start);
  } else {
    lo = std::max(lo, src.start - srcSize + 1);
    hi = std::min(hi, src.start + 1);
  }
  // Keeps a range without overlap empty rather than inverted, which the clamps below preserve.
  if (hi < lo) hi = lo;
  return IndexRange{static_cast<int>(std::clamp(lo, 0LL, std::max(n, 0LL))),
                    static_cast<int>(std::clamp(hi, 0LL, std::max(n, 0LL)))};
}

D3D16Writer::D3D16Writer(const DDSURFACEDATA* lpDst)
    : tex(DDPixelFormat), back(DDBackPixelFormat), bBack(DDIsFullScreenBackBuffer(lpDst)) {}

AddMode::AddMode(const int* lpBlend, const DDCOLORFORMAT& f) : max{f.nRMax, f.nGMax, f.nBMax} {
  bOn = lpBlend && static_cast<DWORD>(lpBlend[1]) == D3DTOP_ADD;
  if (!bOn) return;
  const DWORD c = static_cast<DWORD>(lpBlend[0]);
  // Scales each 8-bit channel to the format's range: 128 with a maximum of 31 gives 15.
  add = Rgb{f.nRMax * int((c >> 16) & 0xFF) / 255, f.nGMax * int((c >> 8) & 0xFF) / 255, f.nBMax * int(c & 0xFF) / 255};
}

// The reference holds only until the same thread asks for another format, which rebuilds the
// tables in place.
const Expansion16& Expansion16Of(const DDCOLORFORMAT& fmt) {
  thread_local std::optional<Expansion16> t_Last;
  if (!t_Last || !(t_Last->f == fmt)) t_Last.emplace(fmt);
  return *t_Last;
}

Expansion16::Expansion16(const DDCOLORFORMAT& fmt) : f(fmt) {
  const int max[3] = {f.nRMax, f.nGMax, f.nBMax};
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) {
      // Values above the channel's maximum take its entry, and a channel of no bits avoids
      // dividing by zero. Both tables truncate: with maximum 31, 16 widens to 131 and returns as
      // 15.
      up[c][v] = max[c] ? std::min(v, max[c]) * 255 / max[c] : 0;
      down[c][v] = v * max[c] / 255;
    }
}

// Virtual back buffer, end of frame for both back ends, and the hand-over of frames to the window.
#include "gfx/device/Present.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/GraphicsOwner.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/Clock.h"
#include "platform/window/Display.h"
#include "platform/window/FrameHandover.h"
#include "shell/Timing.h"

namespace {
int g_nFlipBackBuffers = 1;
std::unique_ptr<SoftSurface> g_FlipSpare;  // the second back buffer of a three-surface chain

// The surface's pixels when it has any to show: null when it has none, is lost or is empty.
const SoftSurface* ShowablePixels(const DDSURFACEDATA* sd) {
  const SoftSurface* s = !sd ? nullptr : sd->lpDT ? sd->lpDT->lpSurface : sd->lpDDS ? sd->lpDDS->lpSurface : nullptr;
  if (!s || s->IsLost() || std::min(sd->nWidth, s->Width()) <= 0 || std::min(sd->nHeight, s->Height()) <= 0)
    return nullptr;
  return s;
}

// n 32-bit pixels with their top byte cleared, two at a time in a word.
void MaskTopBytes(std::uint32_t* out, const BYTE* src, int n) {
  int x = 0;
  for (; x + 2 <= n; x += 2) {
    std::uint64_t pair;
    std::memcpy(&pair, src + static_cast<std::size_t>(x) * 4, sizeof pair);
    pair &= 0x00FFFFFF00FFFFFFull;
    std::memcpy(out + x, &pair, sizeof pair);
  }
  if (x < n) out[x] = reinterpret_cast<const DWORD*>(src)[x] & 0xFFFFFFu;
}

// Writes the surface as sd.nWidth x sd.nHeight pixels 0x?RRGGBB to out, black where the surface
// is smaller. 32-bit pixels are copied whole (their top byte kept) unless `mask` clears it.
void ConvertRows(const DDSURFACEDATA& sd, const SoftSurface& s, std::uint32_t* out, bool mask) {
  const int w = std::min(sd.nWidth, s.Width()), h = std::min(sd.nHeight, s.Height());
  const std::size_t pitch = static_cast<std::size_t>(sd.nWidth);
  const D3DFORMAT fmt = s.Format();
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = out + static_cast<std::size_t>(y) * pitch;
    const BYTE* src = s.Row(y);
    switch (fmt) {
      case D3DFMT_X8R8G8B8:
      case D3DFMT_A8R8G8B8:
        if (mask)
          MaskTopBytes(row, src, w);
        else
          std::memcpy(row, src, static_cast<std::size_t>(w) * 4);
        break;
      case D3DFMT_P8:
        for (int x = 0; x < w; ++x) {
          const PALETTEENTRY e = lpDDPalette ? lpDDPalette->entries[src[x]] : PALETTEENTRY{src[x], src[x], src[x], 0};
          row[x] = std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue;
        }
        break;
      case D3DFMT_R5G6B5:
      case D3DFMT_A1R5G5B5: {
        const DWORD* lut = ConversionTable16(fmt, D3DFMT_X8R8G8B8);
        for (int x = 0; x < w; ++x) row[x] = lut[reinterpret_cast<const WORD*>(src)[x]] & 0xFFFFFFu;
        break;
      }
      default:
        for (int x = 0; x < w; ++x) row[x] = PixelToARGB(fmt, s.GetPixel(x, y)) & 0xFFFFFFu;
    }
    std::fill(row + w, row + pitch, 0u);
  }
  std::fill(out + static_cast<std::size_t>(h) * pitch, out + static_cast<std::size_t>(sd.nHeight) * pitch, 0u);
}

// Converts the surface straight into the window's hand-over buffer: one pass over the frame.
bool ShowSurface(const DDSURFACEDATA* sd) {
  const SoftSurface* s = ShowablePixels(sd);
  if (!s) return false;
  plat::FrameWriter frame(sd->nWidth, sd->nHeight);
  if (!frame) return false;
  ConvertRows(*sd, *s, frame.Frame().pixels, false);
  return frame.SameAsLast() || frame.Publish();
}
}  // namespace

void DDConvertToRGB(const DDSURFACEDATA* lpSD, std::vector<std::uint32_t>& out) {
  const SoftSurface* s = ShowablePixels(lpSD);
  if (!s) {
    out.clear();
    return;
  }
  // Every pixel is written below: a buffer kept from the last frame is not cleared first.
  out.resize(static_cast<std::size_t>(lpSD->nWidth) * static_cast<std::size_t>(lpSD->nHeight));
  ConvertRows(*lpSD, *s, out.data(), true);
}

void DDSetVirtualBackBuffer(int bOn) {
  if (!lpDTCon) return;
  if (lpDTCon->bVirtualBackBuffer && !bOn && VirBackBuffer.lpDT && VirBackBuffer.lpDT->lpSurface)
    DDFlushVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
  lpDTCon->bVirtualBackBuffer = bOn;
  lpDTCon->lpRestTarget = bOn ? &BackBuffer : &VirBackBuffer;
  if (lpDTCon->lpRestTarget->lpDT && lpDTCon->lpRestTarget->lpDT->lpSurface)
    D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
}

int DDRedirectBackBuffer(DDSURFACEDATA*& lpSD) {
  if (!lpDTCon || !lpDTCon->bVirtualBackBuffer || lpSD != &BackBuffer) return 0;
  lpSD = &VirBackBuffer;
  return 1;
}

void DDFlushVirtualBackBuffer(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc) {
  if (!lpDTCon || !lpSrc) return;
  lpDTCon->bFlushing = 1;
  DDSetAlphaOp(D3DTOP_DISABLE);
  DDBlt(lpDst, 0, 0, lpSrc->nWidth, lpSrc->nHeight, lpSrc, 0, 0, 0);
  DDResetAlphaOp();
  lpDTCon->bFlushing = 0;
}

namespace {
// The gate paces the game whatever the VSync setting: the window waits for the vertical blank
// on its own thread, never for this one, and a display's rate (0, 144, or none at all) must not
// change the game's speed.
void WaitFrameTime(int nFps) {
  while (!FrameWait(nFps, 0, nullptr)) plat::Sleep(FrameWaitLeft());
  D3DEndScene();
}
}  // namespace

void DDClearBackBuffer() {
  SoftSurface* s = lpDTCon && BackBuffer.lpDT ? BackBuffer.lpDT->lpSurface : nullptr;
  // Black is zero in every format a Direct3D back buffer takes.
  if (s && !s->IsLost()) std::memset(s->Bits(), 0, static_cast<std::size_t>(s->Pitch()) * s->Height());
}

int DDPresent(int nFps) {
  CheckGraphicsOwner("DDPresent");
  if (!lpDTCon || !lpDevice) return 1;
  if (lpDTCon->bVirtualBackBuffer) DDFlushVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
  WaitFrameTime(nFps);
  if (lpDevice->bLost) {
    // The desktop is given back until the program is activated again and restores the device.
    if (bWindow == 0) plat::MinimiseDisplay();
    return 0;
  }
  ShowSurface(&BackBuffer);
  return 1;
}

void DDKeepFrame(int nFps) {
  CheckGraphicsOwner("DDKeepFrame");
  if (lpDTCon && lpDevice) WaitFrameTime(nFps);
}

void DDSetFlipChain(int nBackBuffers) {
  g_nFlipBackBuffers = nBackBuffers == 2 ? 2 : 1;
  g_FlipSpare.reset();
  const SoftSurface* back = BackBuffer.lpDDS ? BackBuffer.lpDDS->lpSurface : nullptr;
  if (g_nFlipBackBuffers == 2 && back)
    g_FlipSpare = std::make_unique<SoftSurface>(back->Width(), back->Height(), back->Format(), true);
}

void DDRestorePrimary() {
  if (PrimarySD.lpDDS && PrimarySD.lpDDS->lpSurface) PrimarySD.lpDDS->lpSurface->Restore();
  if (g_FlipSpare) g_FlipSpare->Restore();
}

HRESULT DDPresentPrimary(int bFlip) {
  CheckGraphicsOwner("DDPresentPrimary");
  if (!lpDD) return DD_OK;
  SoftSurface* front = PrimarySD.lpDDS ? PrimarySD.lpDDS->lpSurface : nullptr;
  SoftSurface* back = BackBuffer.lpDDS ? BackBuffer.lpDDS->lpSurface : nullptr;
  if (!front || !back) return DDERR_INVALIDPARAMS;
  if (front->IsLost() || back->IsLost()) return DDERR_SURFACELOST;
  if (bWindow == 0 && bFlip) {
    // Flip: the back buffer becomes visible and the old front becomes the (last) back buffer.
    front->SwapPixels(*back);
    if (g_FlipSpare) back->SwapPixels(*g_FlipSpare);
  } else {
    // The primary surface is the window's client area, not the desktop: the frame goes to its
    // origin. Placed at rcScreen, which holds screen coordinates, it would be cut off or missed.
    const HRESULT hr = DDBlt(&PrimarySD, 0, 0, BackBuffer.nWidth, BackBuffer.nHeight, &BackBuffer, 0, 0, 0);
    if (hr != DD_OK) return hr;
  }
  ShowSurface(&PrimarySD);
  return DD_OK;
}

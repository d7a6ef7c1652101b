// The display description of the run log, from the graphics library's state and its emulated adapter.
#include "gfx/device/DisplayReport.h"

#include <unistd.h>

#include <algorithm>

#include "gfx/DD.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Display.h"
#include "shell/Format.h"
#include "shell/Report.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;

// The emulated adapter keeps its video surfaces in main memory: its size is the configured
// limit, or else the machine's physical memory.
void VideoMemory(long long& total, long long& free) {
  total = g_DDDeviceCaps.nVideoMemory;
  if (total <= 0) total = std::max(0LL, static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE));
  free = std::max(0LL, total - SoftSurface::VideoBytes());
}

// The depth the display runs at: a window shows the desktop's.
int DisplayBpp() {
  if (lpDD) return lpDD->nDisplayBpp;
  return bWindow == 1 ? g_DDDeviceCaps.nDesktopBpp : nBpp.nBits;
}

constexpr const auto& kAvailable = "○ "_sj;
constexpr const auto& kNotAvailable = "× "_sj;
constexpr const auto& kInvalidCall = "？ "_sj;

// What the software device answers for each usage of a surface and a texture in the back-buffer
// format: it renders into both, keeps dynamic textures when the adapter allows them, and has
// no mipmaps, depth buffers or displacement maps; the vertex-buffer usages are invalid here.
struct UsageRow {
  const char* surfaceLabel;
  const char* textureLabel;
  const char* surface;
  const char* texture;
};

}  // namespace

void GetVidMemMB(int* total, int* free) {
  long long t = 0, f = 0;
  if (lpDD) VideoMemory(t, f);
  if (total) *total = static_cast<int>(t >> 20);
  if (free) *free = static_cast<int>(f >> 20);
}

void ReportDeviceCaps(std::string& text, int withFormats) {
  if (!lpDTCon || !lpD3D) return;
  // There is no DirectX here, so its version line is left out, as a system without the
  // diagnostics component leaves it out; the rest describes the emulated adapter.
  long long total, free;
  VideoMemory(total, free);
  AppendFormat(text, "TextureMem : %dMB\n", static_cast<int>(free >> 20));
  std::string driver;
  int version;
  plat::GetVideoDriver(driver, version);
  for (int i = 0; i < lpD3D->nAdapterCount; ++i) {
    AppendFormat(text, "---デバイス%d\n"_sj, i);
    AppendFormat(text, "Description : %s\n", "Software renderer");
    AppendFormat(text, "Driver : %s %d\n", driver.c_str(), version);
    AppendFormat(text, "TextureMaxSize : (%d,%d)\n", lpDTCon->nMaxTextureWidth, lpDTCon->nMaxTextureHeight);
    AppendFormat(text, "TextureMaxBlend : (%d,%d)\n", 1, 1);  // one texture stage
    if (g_DDDeviceCaps.bAlphaFullscreenFlipOrDiscard) text += "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n";
    if (lpDTCon->bPow2) text += "D3DPTEXTURECAPS_POW2\n";
    if (lpDTCon->bSquareOnly) text += "D3DPTEXTURECAPS_SQUAREONLY\n";
    if (lpDTCon->bDynamicTextures) text += "D3DCAPS2_DYNAMICTEXTURES\n";
  }
  if (!withFormats) return;
  const UsageRow rows[] = {
      {"AU-SU", "AU-TE", kNotAvailable, kNotAvailable},
      {"DE-SU", "DE-TE", kNotAvailable, kNotAvailable},
      {"DM-SU", "DM-TE", kNotAvailable, kNotAvailable},
      {"DO-SU", "DO-TE", kInvalidCall, kInvalidCall},
      {"DY-SU", "DY-TE", kNotAvailable, lpDTCon->bDynamicTextures ? kAvailable : kNotAvailable},
      {"NP-SU", "NP-TE", kInvalidCall, kInvalidCall},
      {"PO-SU", "PO-TE", kInvalidCall, kInvalidCall},
      {"RT-SU", "RT-TE", kInvalidCall, kInvalidCall},
      {"RE-SU", "RE-TE", kAvailable, kAvailable},
      {"SO-SU", "SO-TE", kAvailable, kAvailable},
      {"WR-SU", "WR-TE", kInvalidCall, kInvalidCall},
  };
  for (const UsageRow& row : rows)
    AppendFormat(text, "%s%s%s%s\n", row.surfaceLabel, row.surface, row.textureLabel, row.texture);
}

int ReportDisplayInfo(int withFormats) {
  std::string text = bWindow == 1 ? "Mode : Window\n" : "Mode : Fullscreen\n";
  AppendFormat(text, "Bpp : %d\n", DisplayBpp());
  if (lpDD) {
    long long total, free;
    VideoMemory(total, free);
    AppendFormat(text, "VRAM Total : %.3fMB\n", static_cast<double>(total) / kMB);
    AppendFormat(text, "VRAM Free : %.3fMB\n", static_cast<double>(free) / kMB);
    AppendFormat(text, "RR : %u\n", static_cast<unsigned>(plat::GetDesktopRefreshRate()));
  }
  ReportDeviceCaps(text, withFormats);
  text.pop_back();  // the run log ends the block's last line itself
  // One block, so no other thread's line can land inside the description.
  return ReportPrintf("%s", text.c_str());
}

// Global state of the graphics library, the set-up of both back ends and their release.
#include "gfx/device/Device.h"

#include <algorithm>
#include <bit>

#include "gfx/device/Batch.h"
#include "gfx/device/DeviceCaps.h"
#include "gfx/device/Present.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Display.h"
#include "shell/Report.h"
#include "shell/Timing.h"
#include "shell/ui/MesBox.h"

// Starts one of two software-emulated back ends, Direct3D or DirectDraw, and tears it down again.
// DDInit copies its arguments into the globals below, because the set-up functions read several of
// them back, then takes the Direct3D, full-screen or window path. A path that fails leaves its
// partly built objects in those globals, and DDRelease frees whatever it finds there. Run
// DDRelease before a second DDInit, since set-up overwrites the pointers without freeing what they
// held.
DDDEVICECAPS g_DDDeviceCaps;

int bDirect3D = 0;
int bDDInit = 0;
DDSCREEN DDScreen;
DDBPP nBpp;
DDWINDOWMODE bWindow;
DDREFRESHRATE nRefreshRate;
DDSURFACETABLE lpSDTable;
// Reset to 0 by each DDInit, so a key from an earlier session does not carry over.
DWORD dwColorKey = 0;
// DDInit sets up either lpDD or lpD3D, never both, so whichever is non-null tells DDRelease which
// back end to take down.
SoftDirectDraw* lpDD = nullptr;
SoftPalette* lpDDPalette = nullptr;
SoftClipper* lpDDClipper = nullptr;
SoftDirect3D* lpD3D = nullptr;
SoftDevice* lpDevice = nullptr;
DTCON* lpDTCon = nullptr;
DDCON* lpDDCon = nullptr;
RECT rcScreen;
DDCOLORFORMAT DDPixelFormat;
DDCOLORFORMAT DDBackPixelFormat;
// BackBuffer serves both back ends. PrimarySD and SysWorkSD are set up for DirectDraw only,
// VirBackBuffer and WorkSD for Direct3D only.
DDSURFACEDATA PrimarySD, BackBuffer, SysWorkSD, VirBackBuffer, WorkSD;
std::list<Font*> FontList;

namespace {

// Deletes a back-end record still allocated when the program ends.
struct BackEndRecordsAtExit {
  // DDRelease nulls both pointers after deleting them, so after a normal shutdown these deletes do
  // nothing.
  ~BackEndRecordsAtExit() {
    delete lpDTCon;
    lpDTCon = nullptr;
    delete lpDDCon;
    lpDDCon = nullptr;
  }
} g_BackEndRecordsAtExit;

// An unlisted depth gives D3DFMT_UNKNOWN, which both DirectDraw set-up paths turn into an error
// code.
D3DFORMAT DisplayFormat(int bpp) {
  switch (bpp) {
    case 8: return D3DFMT_P8;
    case 16: return D3DFMT_R5G6B5;
    case 24: return D3DFMT_R8G8B8;
    case 32: return D3DFMT_X8R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

const char* FormatName(D3DFORMAT fmt) {
  switch (fmt) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    default: return "A1R5G5B5";
  }
}

// Gives a DirectDraw screen surface its own pixels in the display format.
void MakeScreenSurface(DDSURFACEDATA& sd, const char* name, int w, int h, int nMemType) {
  // The back-end record must exist first, as its lpDDS holds the pixels. Any surface already there
  // is deleted before the replacement is stored. lpDD->fmtDisplay has to be set by then, since it
  // decides the pixel layout.
  sd.AllocBackEnd();
  delete sd.lpDDS->lpSurface;
  sd.lpDDS->lpSurface = new SoftSurface(w, h, lpDD->fmtDisplay, nMemType == 0);
  std::snprintf(sd.szName, sizeof sd.szName, "%s", name);
  sd.nWidth = sd.nTexWidth = w;
  sd.nHeight = sd.nTexHeight = h;
  sd.nMemType = nMemType;
}

// In a window, entries 0-9 and 246-255 are PC_EXPLICIT: Windows then reads the low word as a
// system palette index, so red carries i and green must be 0. The other 236 entries are reserved
// for animation and start as a ramp, entry 100 being (100, 100, 0).
void InitPalette(bool bWindowed) {
  lpDDPalette = new SoftPalette;
  for (int i = 0; i < 256; ++i) {
    PALETTEENTRY& e = lpDDPalette->entries[i];
    const bool bExplicit = bWindowed && (i < 10 || i > 245);
    e.peRed = BYTE(i);
    e.peGreen = bExplicit ? 0 : BYTE(i);
    e.peBlue = 0;
    e.peFlags = bExplicit ? PC_EXPLICIT : PC_RESERVED;
  }
  // Full screen has no explicit entries, and index 0 starts as pure blue instead of black.
  if (!bWindowed) lpDDPalette->entries[0] = PALETTEENTRY{0, 0, 255, PC_RESERVED};
}

// A null result means "no error" to DDCheckInitError, so a new failure code needs a name here or
// it will pass as success.
const char* InitErrorName(int nCode) {
  switch (nCode) {
    case 1: return "CREATEEX_ERR";
    case 2: return "SETCOOPLEVEL_ERR";
    case 3: return "SETDISPLAYMODE_ERR";
    case 4: return "CREATESURFACE_ERR";
    case 5: return "GETATTACHEDSURFACE_ERR";
    case 6: return "CREATEPALETTE_ERR";
    case 7: return "SETPALETTE_ERR";
    case 10: return "CLIPPER_ERR";
    case 11: return "SETHWND_ERR";
    case 12: return "SETCLIPPER_ERR";
    default: return nullptr;
  }
}

}  // namespace

// Clips to the 256 entries while keeping source and target in step: with nStart = -2, lpEntries[0]
// and [1] are skipped and lpEntries[2] lands in entry 0.
void SoftPalette::SetEntries(int nStart, int nCount, const PALETTEENTRY* lpEntries) {
  for (int i = 0; i < nCount && nStart + i < 256; ++i)
    if (nStart + i >= 0) entries[nStart + i] = lpEntries[i];
}

D3DFORMAT DDSurfaceFormat() { return lpDD ? lpDD->fmtDisplay : D3DFMT_UNKNOWN; }

bool DDInit(int bD3D, HWND hWnd, int nWidth, int nHeight, int bpp, int bVSync, int bWin, int nBackBufferCount,
            int nRate, int bUseRefreshRate, DDSURFACEDATA* lpTable, DDSURFACEINFO* lpInfo, int nCount, int) {
  // The globals are filled before any back end starts: D3DInit reads bWindow, and DDInitWindow
  // takes its size from DDScreen.
  bDirect3D = bD3D;
  DDScreen = DDSCREEN{hWnd, nWidth, nHeight};
  nBpp = DDBPP{bpp, bpp / 8};
  bWindow = DDWINDOWMODE{bWin, nBackBufferCount, bVSync};
  nRefreshRate = DDREFRESHRATE{nRate, bUseRefreshRate};
  lpSDTable = DDSURFACETABLE{lpTable, lpInfo, nCount};
  DDPixelFormat = DDBackPixelFormat = DDCOLORFORMAT{};
  dwColorKey = 0;
  // The lambda looks at lpDTCon each time it is asked, so the answer follows later set-up and
  // release.
  SetDirect3DActiveQuery([] { return lpDTCon != nullptr; });
  ReportPrintfEcho("VSync : %d", bVSync);
  // Any other flag would initialise nothing and still report success, leaving no back end.
  if (bWin != 0 && bWin != 1) {
    ReportPrintf("DDInit Err bWindow = %d", bWin);
    return false;
  }
  if (bDirect3D) {
    if (!D3DInit(hWnd, nWidth, nHeight, bpp, nBackBufferCount)) return false;
  } else {
    lpDDCon = new DDCON;
    if (bWin == 0) {
      if (!DDCheckInitError(DDInitFullScreen(hWnd, nWidth, nHeight, bpp, nBackBufferCount))) return false;
    } else {
      // A window shows the desktop's depth; any other depth would make the pixel routines walk
      // the window's surfaces with the wrong pixel size (past the end of each row).
      if (bpp != g_DDDeviceCaps.nDesktopBpp) {
        ReportPrintf("DDInit Err nBpp = %d", bpp);
        return false;
      }
      if (!DDCheckInitError(DDInitWindow(hWnd))) return false;
    }
  }
  // The window shows each frame on the vertical blank; the frame gates still pace the game.
  plat::SetDisplayVSync(bWindow.bVSync != 0);
  // Raised only once everything has succeeded; until then DDDialogModeBox declines to show boxes.
  bDDInit = 1;
  return true;
}

// Returns 1 on success and 0 on refusal. The refusals all come before lpDevice is created, though
// lpD3D and lpDTCon may already exist by then.
int D3DInit(HWND, int nWidth, int nHeight, int bpp, int) {
  const DDDEVICECAPS& caps = g_DDDeviceCaps;
  if (caps.nDriverDdiVersion < 9) {
    ReportPrintf("ビデオカードのドライバがDirectX9をサポートしていません！ %d"_sj, caps.nDriverDdiVersion);
    return 0;
  }
  lpD3D = new SoftDirect3D;
  lpDTCon = new DTCON;

  D3DPRESENT_PARAMETERS pp;
  int nRefresh = 0;
  // A window cannot pick its own refresh rate, so vertical sync is kept only if the display can
  // run at 60 Hz. Clearing bWindow.bVSync here also reaches SetDisplayVSync, which DDInit calls
  // afterwards.
  if (bWindow == 1) {
    pp.Windowed = 1;
    if (bWindow.bVSync) {
      int nDisplayRate = 60;
      if (!caps.bRefresh60) {
        ReportPrintf("ChangeDisplaySettings != DISP_CHANGE_SUCCESSFUL");
        nDisplayRate = 0;
      }
      ReportPrintf("RefreshRate : %d", nDisplayRate);
      if (nDisplayRate != 60) {
        bWindow.bVSync = 0;
        ReportPrintf("%s", "リフレッシュレートの変更に失敗しました！垂直同期が無効になります！"_sj);
      }
    }
  } else {
    pp.Windowed = 0;
    pp.BackBufferWidth = nWidth;
    pp.BackBufferHeight = nHeight;
    nRefresh = 60;
  }
  pp.PresentationInterval = bWindow.bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  pp.SwapEffect = caps.bAlphaFullscreenFlipOrDiscard ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_COPY;
  lpDTCon->bPow2 = caps.bPow2;
  lpDTCon->bSquareOnly = caps.bSquareOnly;
  lpDTCon->bDynamicTextures = caps.bDynamicTextures;
  lpDTCon->nMaxTextureWidth = caps.nMaxTextureWidth;
  lpDTCon->nMaxTextureHeight = caps.nMaxTextureHeight;

  if (bpp == 32) {
    lpDTCon->fmtBackBuffer = D3DFMT_X8R8G8B8;
    lpDTCon->fmtTexture = D3DFMT_A8R8G8B8;
    DDPixelFormat = DDFORMAT_ARGB8888;
  } else if (bpp == 16) {
    // At 16 bits, textures keep one alpha bit. The back buffer matches them in a window but is
    // R5G6B5 in full screen, so DDBackPixelFormat can differ from DDPixelFormat.
    lpDTCon->fmtTexture = D3DFMT_A1R5G5B5;
    DDPixelFormat = DDFORMAT_ARGB1555;
    lpDTCon->fmtBackBuffer = bWindow == 1 ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
    DDBackPixelFormat = bWindow == 1 ? DDFORMAT_ARGB1555 : DDFORMAT_RGB565;
  } else {
    return 0;
  }

  pp.BackBufferFormat = lpDTCon->fmtBackBuffer;
  pp.BackBufferCount = 1;
  pp.hDeviceWindow = nullptr;
  pp.AutoDepthStencilFormat = lpDTCon->fmtBackBuffer;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  pp.FullScreen_RefreshRateInHz = nRefresh;
  lpDTCon->d3dpp = pp;
  lpDTCon->fmtDisplay = lpDTCon->fmtBackBuffer;

  // A zero back-buffer size means the window's client area, which is the logical screen here.
  const int nBackW = pp.BackBufferWidth ? pp.BackBufferWidth : nWidth;
  const int nBackH = pp.BackBufferHeight ? pp.BackBufferHeight : nHeight;
  // The device has to exist before the default states are set and before BackBuffer can point at
  // its surface.
  lpDevice = new SoftDevice(nBackW, nBackH, lpDTCon->fmtBackBuffer);
  // A full-screen device takes the display: desktop full screen, the frame letterboxed.
  if (!pp.Windowed) plat::SetDisplayFullScreen(true);
  ReportPrintf("Device HAL-HARD");
  ReportPrintf("%s", FormatName(lpDTCon->fmtBackBuffer));

  D3DSetDefaultStates();
  DDResetDiffuse();
  DDResetColorOp();
  DDResetAlphaOp();

  BackBuffer.AllocBackEnd();
  std::snprintf(BackBuffer.szName, sizeof BackBuffer.szName, "BackBuffer");
  BackBuffer.nWidth = BackBuffer.nTexWidth = nBackW;
  BackBuffer.nHeight = BackBuffer.nTexHeight = nBackH;
  BackBuffer.nMemType = 0;
  // BackBuffer points at the device's own buffer instead of allocating one, so it must be released
  // before lpDevice is deleted.
  BackBuffer.lpDT->lpSurface = &lpDevice->GetBackBuffer();
  BackBuffer.lpDT->desc = D3DSURFACE_DESC{lpDTCon->fmtBackBuffer, nBackW, nBackH};
  BackBuffer.lpDT->bRenderTarget = 1;
  BackBuffer.lpDT->nNumber = 0;
  BackBuffer.lpDT->lpVB = new SoftVertexBuffer{std::vector<TLVERTEX>(4)};
  // BackBuffer has taken number 0, so the count starts at 1.
  lpDTCon->nTextureCount = 1;
  lpDTCon->nFontCount = 0;

  DDSetVirtualBackBuffer(0);
  if (DDCreateSurface(&VirBackBuffer, nBackW, nBackH, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0))
    std::snprintf(VirBackBuffer.szName, sizeof VirBackBuffer.szName, "VirBackBuffer");
  if (DDCreateSurface(&WorkSD, nBackW, nBackH, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0))
    std::snprintf(WorkSD.szName, sizeof WorkSD.szName, "WorkSD");
  if (!pp.Windowed) plat::SetDisplayCursorVisible(false);
  return 1;
}

void D3DSetDefaultStates() {
  if (!lpDevice) return;
  // Standard alpha blending: source times alpha plus target times one minus alpha. Alpha 255
  // replaces the target and alpha 0 leaves it unchanged.
  lpDevice->bAlphaBlend = true;
  lpDevice->srcBlend = D3DBLEND_SRCALPHA;
  lpDevice->dstBlend = D3DBLEND_INVSRCALPHA;
}

// Returns 0 on success, otherwise a code that InitErrorName can name.
int DDInitFullScreen(HWND, int nWidth, int nHeight, int bpp, int nBackBufferCount) {
  lpDD = new SoftDirectDraw;
  const D3DFORMAT fmt = DisplayFormat(bpp);
  if (fmt == D3DFMT_UNKNOWN) {
    ReportPrintf("SetDisplayMode Err");
    return 3;
  }
  // Set before any surface is made, because MakeScreenSurface and DDSurfaceFormat read the format
  // from lpDD.
  lpDD->nDisplayBpp = bpp;
  lpDD->fmtDisplay = fmt;
  // The display mode is never changed: desktop full screen shows the frame letterboxed.
  plat::SetDisplayFullScreen(true);
  MakeScreenSurface(PrimarySD, "Primary", nWidth, nHeight, 0);
  MakeScreenSurface(BackBuffer, "BackBuffer", nWidth, nHeight, 0);
  // Only a count of exactly 1 gives a chain of 1; 0 or 3, for example, gives 2.
  DDSetFlipChain(nBackBufferCount == 1 ? 1 : 2);
  if (!DDCreateSurface(&SysWorkSD, nWidth, nHeight, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0)) return 4;
  InitPalette(false);
  // Pixels of 8 bits are palette indexes and have no colour masks, so DDPixelFormat keeps its
  // defaults.
  if (bpp > 8) DDGetPixelFormatMasks(DDPixelFormat);
  plat::SetDisplayCursorVisible(false);
  return 0;
}

int DDInitWindow(HWND hWnd) {
  const int w = DDScreen.nWidth, h = DDScreen.nHeight;
  rcScreen = RECT{0, 0, w, h};
  lpDD = new SoftDirectDraw;
  // The depth comes from the desktop, not from an argument; DDInit has already refused a bpp that
  // differs from it.
  lpDD->nDisplayBpp = g_DDDeviceCaps.nDesktopBpp;
  lpDD->fmtDisplay = DisplayFormat(lpDD->nDisplayBpp);
  if (lpDD->fmtDisplay == D3DFMT_UNKNOWN) {
    ReportPrintf("Primary CreateSurface Err");
    return 4;
  }
  MakeScreenSurface(PrimarySD, "Primary", w, h, 0);
  if (!DDCreateSurface(&BackBuffer, w, h, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)) return 4;
  if (!DDCreateSurface(&SysWorkSD, w, h, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0)) return 4;
  InitPalette(true);
  if (lpDD->nDisplayBpp > 8) DDGetPixelFormatMasks(DDPixelFormat);
  lpDDClipper = new SoftClipper{hWnd};
  plat::SetDisplayCursorVisible(true);
  return 0;
}

bool DDCheckInitError(int nCode) {
  if (const char* name = InitErrorName(nCode)) {
    DebugLogPrintf("%s", name);
    return false;
  }
  return true;
}

void DDGetPixelFormatMasks(DDCOLORFORMAT& fmt) {
  const DDCOLORFORMAT layout = FormatLayout(DDSurfaceFormat());
  const DWORD masks[3] = {DWORD(layout.nRMax) << layout.nRShift, DWORD(layout.nGMax) << layout.nGShift,
                          DWORD(layout.nBMax) << layout.nBShift};
  int* shifts[3] = {&fmt.nRShift, &fmt.nGShift, &fmt.nBShift};
  int* maxima[3] = {&fmt.nRMax, &fmt.nGMax, &fmt.nBMax};
  // Recovers shift and maximum from each mask: 0xF800 has 11 trailing zeros, and shifted right by
  // 11 it gives 31. An empty mask yields a shift of 32, which is invalid for a 32-bit value, so
  // the maximum is set to 0 without shifting.
  for (int i = 0; i < 3; ++i) {
    *shifts[i] = std::countr_zero(masks[i]);
    *maxima[i] = masks[i] ? int(masks[i] >> *shifts[i]) : 0;
  }
}

// Works after a full, partial or failed set-up. Pointers are nulled as they are freed, so a
// repeated call finds nothing left to delete.
void DDRelease() {
  // Releasing a full-screen back end gives the display back: the desktop would otherwise stay in the game's mode.
  if ((lpDD || lpD3D) && bWindow == 0) plat::SetDisplayFullScreen(false);
  if (lpDD) {
    // The surfaces in the caller's table are released, but the table itself stays the caller's.
    for (int i = 0; i < lpSDTable.nCount; ++i) DDReleaseSurface(&lpSDTable.lpSD[i]);
    delete lpDDClipper;
    lpDDClipper = nullptr;
    delete lpDDPalette;
    lpDDPalette = nullptr;
    DDReleaseSurface(&BackBuffer);
    DDReleaseSurface(&PrimarySD);
    DDReleaseSurface(&SysWorkSD);
    DDSetFlipChain(1);
    delete lpDD;
    lpDD = nullptr;
    // The leak check counts surfaces still alive, so it must follow every release above.
    if (SoftSurface::LiveCount() != 0) MesBox("解放漏れがあります"_sj, "DirectDraw", MB_ICONERROR);
    delete lpDDCon;
    lpDDCon = nullptr;
  }
  if (lpD3D) {
    for (int i = 0; i < lpSDTable.nCount; ++i) DDReleaseSurface(&lpSDTable.lpSD[i]);
    DDDiscardBatches();
    DDReleaseSurface(&WorkSD);
    DDReleaseSurface(&VirBackBuffer);
    // Goes before lpDevice, which owns the pixels BackBuffer points at.
    DDReleaseSurface(&BackBuffer);
    delete lpDevice;
    lpDevice = nullptr;
    delete lpD3D;
    lpD3D = nullptr;
    delete lpDTCon;
    lpDTCon = nullptr;
  }
  // A set-up that failed before creating its device still leaves its record behind.
  delete lpDDCon;
  lpDDCon = nullptr;
  delete lpDTCon;
  lpDTCon = nullptr;
  // With no back end left, message boxes must not be routed through its dialog mode.
  bDDInit = 0;
}

void DDEnd() { DDRelease(); }

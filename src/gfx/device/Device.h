// Global state of the graphics library, the set-up of both back ends and their release.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"
#include "gfx/soft/PixelFormat.h"

class SoftDevice;
class Font;

// The emulated DirectDraw object: the display mode it set.
struct SoftDirectDraw {
  int nDisplayBpp = 0;
  D3DFORMAT fmtDisplay = D3DFMT_UNKNOWN;
};
// The 8-bit palette of the DirectDraw display.
struct SoftPalette {
  PALETTEENTRY entries[256];
  void SetEntries(int nStart, int nCount, const PALETTEENTRY* lpEntries);
};
// The window-mode clipper: the window the primary surface is shown in.
struct SoftClipper {
  HWND hWnd = nullptr;
};
// The emulated Direct3D object: the adapter's answers at creation.
struct SoftDirect3D {
  int nAdapterCount = 1;
};

// Presentation parameters of the Direct3D device.
struct D3DPRESENT_PARAMETERS {
  int BackBufferWidth = 0, BackBufferHeight = 0;
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  int BackBufferCount = 0;
  int MultiSampleType = 0, MultiSampleQuality = 0;
  int SwapEffect = 0;  // 1 discard, 3 copy
  HWND hDeviceWindow = nullptr;
  int Windowed = 0;
  int EnableAutoDepthStencil = 0;
  D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  DWORD Flags = 0;
  int FullScreen_RefreshRateInHz = 0;
  DWORD PresentationInterval = 0;
};
enum : int { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_COPY = 3 };
enum : DWORD { D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 1 };
enum : DWORD { D3DPRESENT_INTERVAL_DEFAULT = 0, D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u };

// Direct3D back-end record.
struct DTCON {
  D3DFORMAT fmtBackBuffer = D3DFMT_UNKNOWN, fmtTexture = D3DFMT_UNKNOWN;
  D3DPRESENT_PARAMETERS d3dpp;
  int nAdapter = 0;
  int DeviceType = 1;  // hardware
  D3DFORMAT fmtDisplay = D3DFMT_UNKNOWN;
  int bPow2 = 0, bSquareOnly = 0, bDynamicTextures = 0;
  int nMaxTextureWidth = 0, nMaxTextureHeight = 0;  // of the adapter's caps
  int bVirtualBackBuffer = 0;
  DDSURFACEDATA* lpRestTarget = nullptr;
  int bFlushing = 0;
  // The screen colour's tint: on, a colour-filled work surface laid over the back buffer
  // translucently; off (the default), the back buffer tinted in place with DDChangeColor, which
  // needs no work surface and so never competes with the screen effects for one.
  int bColorSurface = 0;
  RGBTRIPLE rgbTransmit, rgbTransmit_16;
  DWORD dwTransmitClear = 0, dwTransmitOpaque = 0;
  WORD wTransmit_16 = 0, wTransmitOpaque_16 = 0;
  int bSceneOpen = 0;
  DWORD dwDiffuse = 0xFFFFFFFF, dwColorOp = D3DTOP_MODULATE, dwAlphaOp = D3DTOP_SELECTARG1;
  int nTextureCount = 0, nFontCount = 0;
  std::string strTextureErr;
};

// DirectDraw back-end record.
struct DDCON {
  RGBTRIPLE rgbTransmit, rgbTransmit_16;
  int nFontCount = 0;
};

struct DDSCREEN {
  HWND hWnd = nullptr;
  int nWidth = 0, nHeight = 0;
};
// Bits and bytes per pixel; reads as the bits.
struct DDBPP {
  int nBits = 0, nBytes = 0;
  operator int() const { return nBits; }
};
// Window flag (0 full screen, 1 window), back-buffer count, vertical sync; reads as the flag.
struct DDWINDOWMODE {
  int nFlag = 0, nBackBufferCount = 0, bVSync = 0;
  operator int() const { return nFlag; }
};
struct DDREFRESHRATE {
  int nRate = 0, bUse = 0;
};
struct DDSURFACETABLE {
  DDSURFACEDATA* lpSD = nullptr;
  DDSURFACEINFO* lpInfo = nullptr;
  int nCount = 0;
};

extern int bDirect3D;
extern int bDDInit;
extern DDSCREEN DDScreen;
extern DDBPP nBpp;
extern DDWINDOWMODE bWindow;
extern DDREFRESHRATE nRefreshRate;
extern DDSURFACETABLE lpSDTable;
extern DWORD dwColorKey;
extern SoftDirectDraw* lpDD;
extern SoftPalette* lpDDPalette;
extern SoftClipper* lpDDClipper;
extern SoftDirect3D* lpD3D;
extern SoftDevice* lpDevice;
extern DTCON* lpDTCon;
extern DDCON* lpDDCon;
extern RECT rcScreen;
extern DDCOLORFORMAT DDPixelFormat;
extern DDCOLORFORMAT DDBackPixelFormat;
extern DDSURFACEDATA PrimarySD, BackBuffer, SysWorkSD, VirBackBuffer, WorkSD;
extern std::list<Font*> FontList;

bool DDInit(int bDirect3D, HWND hWnd, int nWidth, int nHeight, int nBpp, int bVSync, int bWindow, int nBackBufferCount,
            int nRefreshRate, int bUseRefreshRate, DDSURFACEDATA* lpSDTable, DDSURFACEINFO* lpSDInfo, int nCount,
            int reserved);
int D3DInit(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferCount);
int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferCount);
int DDInitWindow(HWND hWnd);
bool DDCheckInitError(int nCode);
void D3DSetDefaultStates();
void DDGetPixelFormatMasks(DDCOLORFORMAT& fmt);
void DDRelease();
void DDEnd();

// The pixel format of DirectDraw surfaces in the current display mode.
D3DFORMAT DDSurfaceFormat();

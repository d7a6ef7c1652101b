// What the emulated display adapter answers: texture rules, limits, desktop depth, failures to act out.
#pragma once

// Set before DDInit; both texture rules stay testable because they are configuration.
struct DDDEVICECAPS {
  int bPow2 = 0;        // texture sizes must be powers of two
  int bSquareOnly = 0;  // textures must be square
  int bDynamicTextures = 1;
  int nMaxTextureWidth = 8192;
  int nMaxTextureHeight = 8192;
  int nDesktopBpp = 32;        // a window always uses this depth
  int nDriverDdiVersion = 9;   // below 9 Direct3D set-up refuses
  int bRefresh60 = 1;          // the display can be switched to 60 Hz
  long long nVideoMemory = 0;  // bytes of texture video memory; 0 = unlimited
  int bAlphaFullscreenFlipOrDiscard = 1;
};

extern DDDEVICECAPS g_DDDeviceCaps;

// DDSURFACEDATA, the one picture type of the program, with creation, release and container helpers.
#pragma once

#include <list>
#include <vector>

#include "gfx/DDTypes.h"

class SoftSurface;
struct SoftTexture;
struct SoftVertexBuffer;

// Level-0 description of a texture.
struct D3DSURFACE_DESC {
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  int Width = 0;
  int Height = 0;
};

// Direct3D part of a surface.
struct DTDATA {
  int nNumber = 0;
  SoftSurface* lpSurface = nullptr;        // texture level 0; for BackBuffer the device back buffer
  SoftSurface* lpSystemSurface = nullptr;  // system-memory copy of a render target (owned; made when locked)
  SoftVertexBuffer* lpVB = nullptr;        // owned
  SoftTexture* lpTexture = nullptr;        // owned; owns lpSurface
  D3DSURFACE_DESC desc;
  DTMEMORYTYPE MemType = DTMEMORYTYPE_VIDEO_RT;
  int bColorKey = 0;
  int bRenderTarget = 0;
  BYTE* lpPalIndex = nullptr;  // allocated with new[]
};

// DirectDraw part of a surface.
struct DDSDATA {
  SoftSurface* lpSurface = nullptr;  // owned
  BYTE* lpPalIndex = nullptr;        // allocated with new[]
};

struct DDSURFACEDATA {
  DTDATA* lpDT = nullptr;
  DDSDATA* lpDDS = nullptr;
  char szName[260] = {};
  int nWidth = 0, nHeight = 0;
  int nTexWidth = 0, nTexHeight = 0;
  char szFile[260] = {};
  int nMemType = 0;  // 0 video memory, 1 system memory
  int nMirrorW = 0, nMirrorH = 0;
  DDSURFACEDATA* lpShareSD = nullptr;
  int bLost = 0;

  DDSURFACEDATA() = default;
  // Records are copied by value into containers. TextureList names the record that owns each
  // texture; moving that record (a vector growing, a list element erased before it) takes the
  // entry along, and destroying it drops the entry, so the list never holds a dangling pointer.
  DDSURFACEDATA(const DDSURFACEDATA& o) = default;
  DDSURFACEDATA(DDSURFACEDATA&& o) noexcept;
  DDSURFACEDATA& operator=(const DDSURFACEDATA& o);
  DDSURFACEDATA& operator=(DDSURFACEDATA&& o) noexcept;
  ~DDSURFACEDATA();

  // Gives the record the part of the active back end if it has none.
  void AllocBackEnd();
};

// One row of a surface table.
struct DDSURFACEINFO {
  char szFile[260] = {};  // "E" = create empty
  int bColorKey = 0;
  int nMemType = 0;
  DTMEMORYTYPE MemType = DTMEMORYTYPE_VIDEO_RT;
  DDSURFACEDATA* lpShareSD = nullptr;
  int bPalIndex = 0;
  int bOptional = 0;
  int nMirrorW = 0, nMirrorH = 0;
  int nEmptyW = 0, nEmptyH = 0;
};

// Every Direct3D surface with a texture of its own, in creation order.
extern std::list<DDSURFACEDATA*> TextureList;

// A texture of w x h in the texture format, or out-of-video-memory when the configured video
// memory is used up (the texture loader of picture files makes its textures here too).
HRESULT D3DCreateSoftTexture(int w, int h, bool bRenderTarget, bool bVideo, SoftTexture*& out);

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemType, DTMEMORYTYPE MemType,
                     DDSURFACEDATA* lpShare, int bRestore);
// A texture's size as a device that takes only powers of two or squares makes it.
void RoundTextureSize(int& nWidth, int& nHeight, bool bPow2, bool bSquareOnly);
void DDRoundTextureSize(int& nWidth, int& nHeight);
bool DDCheckTextureSize(int nWidth, int nHeight);
void DDResolveAlias(DDSURFACEDATA*& lpSD);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceData(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVector(std::vector<DDSURFACEDATA>& vec);
void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& lst);
bool DDCheckResult(int nCode);
// Makes the listed surfaces of the table given to DDInit from their rows (files or empty). False
// on a failure, after its message, and when a close stopped it before its last surface
// (LoadingStopped), in silence.
bool DDLoadSurfaceTable(DDSURFACEDATA* lpTable, const int* lpIndices, int nCount);

bool DDPushSurface(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, int nWidth, int nHeight,
                   int bColorKey, int nMemType, DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare);
bool DDPushSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nWidth, int nHeight,
                       int bColorKey, int nMemType, DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare);
bool DDInsertSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nIndex, int nWidth,
                         int nHeight, int bColorKey, int nMemType, DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare);
int DDEraseSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, DDSURFACEDATA* lpSD);

// What a DirectDraw lock describes.
struct DDSURFACEDESC2 {
  DWORD dwSize = 0;
  int dwWidth = 0, dwHeight = 0;
  LONG lPitch = 0;  // bytes
  void* lpSurface = nullptr;
};
// DirectDraw lock of the whole surface (false when it has no pixels or they were lost).
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2& desc, BYTE*& lpPixels, int nBpp);

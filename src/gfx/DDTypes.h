// Value types, result codes and state constants shared by the graphics library and its callers.
#pragma once

#include <cstdint>

#include "platform/Types.h"

using D3DCOLOR = DWORD;
using HRESULT = std::int32_t;

// One palette colour: red, green, blue and a flags byte, in that order.
struct PALETTEENTRY {
  BYTE peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};
// Blue, green, red bytes, in that order.
struct RGBTRIPLE {
  BYTE rgbtBlue = 0, rgbtGreen = 0, rgbtRed = 0;
};

enum : BYTE { PC_RESERVED = 0x01, PC_EXPLICIT = 0x02 };

// Pixel layouts of surfaces and textures (values as the Direct3D format numbers).
enum D3DFORMAT : int {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_R8G8B8 = 20,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_P8 = 41,
};

// Where a Direct3D texture lives.
enum DTMEMORYTYPE : int {
  DTMEMORYTYPE_VIDEO_RT = 0,
  DTMEMORYTYPE_SYSTEM = 1,
  DTMEMORYTYPE_VIDEO_NORT = 2,
};

// Texture stage operations.
enum : DWORD {
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  D3DTOP_MODULATE = 4,
  D3DTOP_MODULATE2X = 5,
  D3DTOP_MODULATE4X = 6,
  D3DTOP_ADD = 7,
  D3DTOP_ADDSIGNED = 8,
  D3DTOP_ADDSIGNED2X = 9,
  D3DTOP_SUBTRACT = 10,
  D3DTOP_ADDSMOOTH = 11,
  D3DTOP_BLENDDIFFUSEALPHA = 12,
  D3DTOP_BLENDTEXTUREALPHA = 13,
  D3DTOP_BLENDFACTORALPHA = 14,
};
// Texture stage arguments.
enum : DWORD { D3DTA_DIFFUSE = 0, D3DTA_CURRENT = 1, D3DTA_TEXTURE = 2, D3DTA_TFACTOR = 3 };
// Blend factors of the output merger.
enum : DWORD {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
};

// Result codes of the back ends (0 is success).
constexpr HRESULT DD_OK = 0;
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT DDERR_INVALIDRECT = static_cast<HRESULT>(0x88760096u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

// Blit flag: draw with the source's transparent colour.
constexpr int DDBLT_COLORKEY = 1;

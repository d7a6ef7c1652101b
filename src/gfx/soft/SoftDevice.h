// The software Direct3D device: render target, texture stage and blend state, clears and quads.
#pragma once

#include <memory>
#include <vector>

#include "gfx/DDTypes.h"
#include "gfx/soft/SoftSurface.h"

// A transformed, lit vertex (28 bytes: x, y, z, rhw, diffuse, u, v).
struct TLVERTEX {
  float x = 0, y = 0, z = 0, rhw = 1;
  D3DCOLOR diffuse = 0xFFFFFFFF;
  float u = 0, v = 0;
};

// A vertex buffer holding quads of four vertices each (triangle-strip order).
struct SoftVertexBuffer {
  std::vector<TLVERTEX> vertices;
};

// A texture of one level.
struct SoftTexture {
  std::unique_ptr<SoftSurface> level0;
  bool bRenderTarget = false;
};

class SoftDevice {
 public:
  SoftDevice(int width, int height, D3DFORMAT backFormat);

  SoftSurface& GetBackBuffer() { return *m_BackBuffer; }
  // D3D_OK while the device works; once lost, D3DERR_DEVICELOST while the display is still
  // taken and D3DERR_DEVICENOTRESET when it has been given back.
  HRESULT TestCooperativeLevel() const;
  // Brings the device back with a new back buffer of the same size and format (the old one is
  // let go); D3DERR_DEVICELOST while the display is still taken.
  HRESULT Reset();

  void SetRenderTarget(SoftSurface* target) { m_lpTarget = target; }
  SoftSurface* GetRenderTarget() const { return m_lpTarget; }
  void SetTexture(SoftSurface* texture) { m_lpTexture = texture; }
  // Drops every binding to pixels that are about to be freed.
  void Forget(const SoftSurface* pixels) {
    if (m_lpTexture == pixels) m_lpTexture = nullptr;
    if (m_lpTarget == pixels) m_lpTarget = nullptr;
  }

  // Texture stage 0.
  DWORD colorOp = 4, colorArg1 = D3DTA_TEXTURE, colorArg2 = D3DTA_DIFFUSE;
  DWORD alphaOp = 2, alphaArg1 = D3DTA_TEXTURE, alphaArg2 = D3DTA_DIFFUSE;
  D3DCOLOR textureFactor = 0xFFFFFFFF;
  // Output merger.
  bool bAlphaBlend = true;
  DWORD srcBlend = D3DBLEND_SRCALPHA, dstBlend = D3DBLEND_INVSRCALPHA;

  // Fills the rectangle (clipped to the target; null = whole target) with colour.
  HRESULT Clear(const RECT* rect, D3DCOLOR color);
  // Draws two triangles of a strip of four vertices onto the render target.
  HRESULT DrawQuad(const TLVERTEX* v);

  // Presentation state: a lost device refuses to present until it is reset, which it can be
  // once the display has been given back.
  bool bLost = false;
  bool bCanReset = false;

 private:
  struct Stage;
  void DrawRectQuad(const TLVERTEX* v);
  void DrawTriangle(const TLVERTEX& a, const TLVERTEX& b, const TLVERTEX& c);
  DWORD Shade(DWORD texel, D3DCOLOR diffuse) const;
  // The bound texture when the stage reads it, else null.
  SoftSurface* SampledTexture() const;
  void WritePixel(int x, int y, DWORD srcArgb);

  std::unique_ptr<SoftSurface> m_BackBuffer;
  SoftSurface* m_lpTarget = nullptr;
  SoftSurface* m_lpTexture = nullptr;
};

// A block of pixels in one format: what both back ends' surfaces and textures are made of.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "gfx/DDTypes.h"

class SoftSurface {
 public:
  // bVideo marks memory that a lost display device takes away.
  SoftSurface(int width, int height, D3DFORMAT format, bool bVideo);
  ~SoftSurface();
  SoftSurface(const SoftSurface&) = delete;
  SoftSurface& operator=(const SoftSurface&) = delete;

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int Pitch() const { return m_nPitch; }  // bytes from one row to the next
  int BytesPerPixel() const { return m_nBytes; }
  D3DFORMAT Format() const { return m_Format; }
  bool IsVideo() const { return m_bVideo; }
  std::size_t SizeBytes() const { return m_nSize; }

  BYTE* Bits() { return m_Bits.get(); }
  const BYTE* Bits() const { return m_Bits.get(); }
  BYTE* Row(int y) { return m_Bits.get() + static_cast<std::size_t>(y) * m_nPitch; }
  const BYTE* Row(int y) const { return m_Bits.get() + static_cast<std::size_t>(y) * m_nPitch; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }

  // The stored value of one pixel (x, y inside the surface).
  DWORD GetPixel(int x, int y) const;
  void SetPixel(int x, int y, DWORD value);
  // Sets every pixel of the rectangle (already inside the surface) to value.
  void FillRect(int x, int y, int w, int h, DWORD value);

  // Source colour key of DirectDraw blits.
  bool HasColorKey() const { return m_bColorKey; }
  DWORD ColorKey() const { return m_dwColorKey; }
  void SetColorKey(bool bOn, DWORD key) {
    m_bColorKey = bOn;
    m_dwColorKey = key;
  }

  // Video memory taken by a lost device; Restore gives it back with undefined (here: zero) pixels.
  bool IsLost() const { return m_bLost; }
  void MarkLost() { m_bLost = m_bVideo; }
  void Restore();
  // Marks every surface in video memory that exists right now lost (the display taken away).
  static void LoseVideoMemory();

  // Exchanges the pixels of two surfaces of equal size and format (a flip).
  void SwapPixels(SoftSurface& other) {
    m_Bits.swap(other.m_Bits);
    std::swap(m_nSize, other.m_nSize);
  }

  // Surfaces that exist right now; the DirectDraw release reports a leak when any remain.
  static int LiveCount();
  // Bytes of video memory held by surfaces that exist right now.
  static long long VideoBytes();

 private:
  int m_nWidth, m_nHeight, m_nBytes, m_nPitch;
  D3DFORMAT m_Format;
  bool m_bVideo;
  bool m_bLost = false;
  bool m_bColorKey = false;
  DWORD m_dwColorKey = 0;
  struct FreeBlock {
    void operator()(BYTE* p) const { std::free(p); }
  };
  // Zeroed by the allocator: a large block comes from the system zeroed, and the pages that are
  // never drawn to (most of a big render target's, a texture's padding) are never touched.
  std::size_t m_nSize;
  std::unique_ptr<BYTE[], FreeBlock> m_Bits;
};

// A block of pixels in one format: what both back ends' surfaces and textures are made of.
#include "gfx/soft/SoftSurface.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <unordered_set>

#include "gfx/soft/PixelFill.h"
#include "gfx/soft/PixelFormat.h"

namespace {
std::atomic<int> g_nLiveSurfaces{0};
std::atomic<long long> g_nVideoBytes{0};
// Surfaces in video memory, which a display taken away loses all at once. Never destroyed:
// surfaces that other static objects hold may go away after this file's statics.
struct VideoSurfaces {
  std::mutex mutex;
  std::unordered_set<SoftSurface*> set;
};
VideoSurfaces& Videos() {
  static VideoSurfaces* videos = new VideoSurfaces;
  return *videos;
}

// Rows are padded to a multiple of four pixels, so the pitch is always a whole number of pixels
// (pixel routines count it in pixels) and a whole number of 32-bit words.
int PitchFor(int width, int bytes) { return ((width + 3) & ~3) * bytes; }

BYTE* ZeroedBytes(std::size_t size) {
  if (size == 0) return nullptr;
  void* p = std::calloc(size, 1);
  if (!p) throw std::bad_alloc();
  return static_cast<BYTE*>(p);
}
}  // namespace

SoftSurface::SoftSurface(int width, int height, D3DFORMAT format, bool bVideo)
    : m_nWidth(width > 0 ? width : 0),
      m_nHeight(height > 0 ? height : 0),
      m_nBytes(FormatBytes(format)),
      m_nPitch(PitchFor(m_nWidth, m_nBytes)),
      m_Format(format),
      m_bVideo(bVideo),
      m_nSize(static_cast<std::size_t>(m_nPitch) * m_nHeight),
      m_Bits(ZeroedBytes(m_nSize)) {
  ++g_nLiveSurfaces;
  if (m_bVideo) {
    g_nVideoBytes += static_cast<long long>(m_nSize);
    std::lock_guard<std::mutex> lock(Videos().mutex);
    Videos().set.insert(this);
  }
}

SoftSurface::~SoftSurface() {
  --g_nLiveSurfaces;
  if (m_bVideo) {
    g_nVideoBytes -= static_cast<long long>(m_nSize);
    std::lock_guard<std::mutex> lock(Videos().mutex);
    Videos().set.erase(this);
  }
}

int SoftSurface::LiveCount() { return g_nLiveSurfaces.load(); }
long long SoftSurface::VideoBytes() { return g_nVideoBytes.load(); }

DWORD SoftSurface::GetPixel(int x, int y) const {
  const BYTE* p = Row(y) + static_cast<std::size_t>(x) * m_nBytes;
  switch (m_nBytes) {
    case 1: return p[0];
    case 2: return DWORD(p[0]) | DWORD(p[1]) << 8;
    case 3: return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
    default: return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
  }
}

void SoftSurface::SetPixel(int x, int y, DWORD value) {
  BYTE* p = Row(y) + static_cast<std::size_t>(x) * m_nBytes;
  for (int i = 0; i < m_nBytes; ++i) p[i] = BYTE(value >> (8 * i));
}

void SoftSurface::FillRect(int x, int y, int w, int h, DWORD value) {
  for (int j = 0; j < h; ++j) FillPixelRow(Row(y + j) + static_cast<std::size_t>(x) * m_nBytes, w, m_nBytes, value);
}

void SoftSurface::LoseVideoMemory() {
  std::lock_guard<std::mutex> lock(Videos().mutex);
  for (SoftSurface* s : Videos().set) s->MarkLost();
}

void SoftSurface::Restore() {
  if (!m_bLost) return;
  m_bLost = false;
  if (m_nSize) std::memset(m_Bits.get(), 0, m_nSize);
}

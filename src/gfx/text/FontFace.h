// A face name from the data opened as an installed font: glyph rendering and measuring.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;
namespace plat {
class MappedFile;
}

// One rendered character: a coverage mask (0..255) whose top row is the top of the font's
// cell, as wide as the character advances.
struct GlyphMask {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<unsigned char> vecCoverage;
  unsigned char At(int x, int y) const { return vecCoverage[static_cast<std::size_t>(y) * nWidth + x]; }
};

// The installed font file that stands for a face name (Shift-JIS, as the data stores it):
// Japanese faces of the system map to the matching installed gothic or mincho family; any
// other name is asked of fontconfig, and a font without Japanese characters gives way to the
// Japanese default. Empty when no font is installed at all.
std::string ResolveFontFile(const char* szFace);

class FontFace {
 public:
  FontFace() = default;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  // A face opened elsewhere (on another thread) takes this one's place; the other is left closed.
  FontFace(FontFace&& other) noexcept { *this = std::move(other); }
  FontFace& operator=(FontFace&& other) noexcept;
  ~FontFace();

  // Opens the face for a cell height as GDI takes it: positive = cell height, negative =
  // character height, 0 = a default. False when no font file can be opened; the reason goes
  // to the run log.
  bool Open(const char* szFace, int nHeight);
  // The same, with the reason for a failure given back instead of written to the run log: a face
  // opened ahead of need reports nothing until it is needed.
  bool Open(const char* szFace, int nHeight, std::string& why);
  void Close();
  bool IsOpen() const { return m_lpFont != nullptr; }

  // Cell height of the opened font in pixels.
  int Height() const { return m_nHeight; }

  // Renders one character (1 or 2 Shift-JIS bytes). bSmooth: anti-aliased coverage; otherwise
  // every pixel is 0 or 255. A character without a picture (control codes, undecodable bytes)
  // gives an empty mask of its advance. False only when the face is not open. Each character is
  // rendered once while the face is open and kept, as texts drawn without the font's glyph
  // caches (names, messages) come back every frame.
  bool Render(const char* p, int nBytes, bool bSmooth, GlyphMask& out);

  // Width in pixels of a run of Shift-JIS text drawn character by character.
  int Extent(const char* text, int nBytes);

 private:
  // The code point of one character, 0 when it has no picture.
  static char32_t Decode(const char* p, int nBytes);
  _TTF_Font* FontFor(char32_t cp) const;
  void RenderNew(char32_t cp, bool bSmooth, GlyphMask& out);

  _TTF_Font* m_lpFont = nullptr;
  _TTF_Font* m_lpFallback = nullptr;  // the Japanese default, for characters the face lacks
  // The font files' bytes, which the open fonts read from.
  std::shared_ptr<const plat::MappedFile> m_File, m_FallbackFile;
  // Rendered characters by code point and smoothing (the low bit).
  std::unordered_map<std::uint64_t, GlyphMask> m_Rendered;
  int m_nHeight = 0;
};

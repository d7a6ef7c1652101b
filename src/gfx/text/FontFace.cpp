// Face names resolved through fontconfig, fonts opened and rendered through SDL_ttf.
#include "gfx/text/FontFace.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/FontFamily.h"
#include "platform/MappedFile.h"
#include "platform/Sjis.h"
#include "shell/Fontconfig.h"
#include "shell/Format.h"
#include "shell/Report.h"
#include "shell/Strings.h"

namespace {

// The default Japanese face, from the font package the set-up installs.
constexpr const char* kDefaultFamily = "IPAGothic";

// The file fontconfig picks for a family; with bJapanese only a font holding kana and kanji.
std::string MatchFile(const std::string& family, bool bJapanese) {
  // An empty name means no usable file throughout; ResolveFontFile then tries its next choice.
  if (!StartFontconfig()) return "";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before the match: they add the configured aliases and the
  // default values that fontconfig's matching expects in the pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns the nearest font, not necessarily the family asked for, which is why the
  // characters it holds are checked below.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcCharSet* charset = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (ok && bJapanese)
      ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && FcCharSetHasChar(charset, 0x3042) &&
           FcCharSetHasChar(charset, 0x6F22);
    // The path belongs to the match pattern, so it is copied before that pattern is destroyed.
    if (ok) file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

std::mutex g_FontMutex;  // guards the caches and mappings below and fontconfig

// Returns the first character of the string only, or 0 for an empty or cut-off one. The bytes E3
// 81 82 give 0x3000 | 0x40 | 0x02 = 0x3042.
char32_t DecodeUtf8(const std::string& s) {
  const auto* u = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  if (n >= 1 && u[0] < 0x80) return u[0];
  if (n >= 2 && (u[0] & 0xE0) == 0xC0) return (u[0] & 0x1Fu) << 6 | (u[1] & 0x3Fu);
  if (n >= 3 && (u[0] & 0xF0) == 0xE0) return (u[0] & 0x0Fu) << 12 | (u[1] & 0x3Fu) << 6 | (u[2] & 0x3Fu);
  if (n >= 4 && (u[0] & 0xF8) == 0xF0)
    return (u[0] & 0x07u) << 18 | (u[1] & 0x3Fu) << 12 | (u[2] & 0x3Fu) << 6 | (u[3] & 0x3Fu);
  return 0;
}

// The mapping of a font file, shared by every face open on it; null when it cannot be mapped.
std::shared_ptr<const plat::MappedFile> MapFontFile(const std::string& file) {
  std::lock_guard lock(g_FontMutex);
  static std::map<std::string, std::weak_ptr<const plat::MappedFile>> mapped;
  // The table holds weak references, so a mapping goes away with the last face using it and is
  // made again on the next request. A failed mapping is not remembered and is tried anew.
  std::weak_ptr<const plat::MappedFile>& slot = mapped[file];
  std::shared_ptr<const plat::MappedFile> bytes = slot.lock();
  if (!bytes) slot = bytes = plat::MappedFile::Open(file);
  return bytes;
}

// Glyphs are loaded from the file's mapping when there is one: the library seeks and reads for
// every glyph it loads, which on a file is two system calls each.
TTF_Font* OpenSized(const std::string& file, const plat::MappedFile* bytes, int nHeight) {
  if (file.empty()) return nullptr;
  // A negative height is the character size itself, and zero stands for 12. Only a positive height
  // goes through the fitting below.
  int size = nHeight > 0 ? nHeight : nHeight < 0 ? -nHeight : 12;
  // The stream reads the mapping in place, so the mapping must outlive the font. The argument 1
  // makes the library free the stream along with the font.
  TTF_Font* font = bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->Data(), static_cast<int>(bytes->Size())), 1, size)
                         : TTF_OpenFont(file.c_str(), size);
  if (font) TTF_SetFontHinting(font, TTF_HINTING_MONO);
  if (!font || nHeight <= 0) return font;
  // A positive height is the whole cell, as GDI takes it: the largest size that fits.
  const int h = TTF_FontHeight(font);
  // A first guess by proportion: if size 24 gives a height of 28, 24 * 24 / 28 = 20 is tried. The
  // loops then step down while too tall and up while the next size still fits, with 4 * nHeight as
  // the upper stop.
  if (h > 0) size = std::max(1, size * nHeight / h);
  TTF_SetFontSize(font, size);
  while (size > 1 && TTF_FontHeight(font) > nHeight) TTF_SetFontSize(font, --size);
  while (size < 4 * nHeight && TTF_SetFontSize(font, size + 1) == 0 && TTF_FontHeight(font) <= nHeight) ++size;
  // The last probe of the growing loop may have left the font one size too large, so the chosen
  // size is set again.
  TTF_SetFontSize(font, size);
  return font;
}

}  // namespace

// Tries the mapped family or the name itself, then the default face, and last the default without
// the kana and kanji test. The lock is not recursive, so nothing called from here may take
// g_FontMutex again.
std::string ResolveFontFile(const char* szFace) {
  std::lock_guard lock(g_FontMutex);
  static std::map<std::string, std::string> cache;
  const std::string face = plat::SjisToUtf8(szFace ? szFace : "");
  if (auto it = cache.find(face); it != cache.end()) return it->second;
  const std::string family = plat::JapaneseFontFamily(face);
  std::string file = MatchFile(family.empty() ? face : family, true);
  if (file.empty()) file = MatchFile(kDefaultFamily, true);
  if (file.empty()) file = MatchFile(kDefaultFamily, false);
  // An empty result is remembered too, so a face with no file is not searched for again.
  cache[face] = file;
  return file;
}

FontFace::~FontFace() { Close(); }

FontFace& FontFace::operator=(FontFace&& other) noexcept {
  if (this == &other) return *this;
  Close();
  // The pointers are swapped for null, so the Close of the other object further down clears its
  // remains without closing the fonts taken over here.
  m_lpFont = std::exchange(other.m_lpFont, nullptr);
  m_lpFallback = std::exchange(other.m_lpFallback, nullptr);
  m_File = std::move(other.m_File);
  m_FallbackFile = std::move(other.m_FallbackFile);
  m_Rendered = std::move(other.m_Rendered);
  m_nHeight = std::exchange(other.m_nHeight, 0);
  other.Close();
  return *this;
}

bool FontFace::Open(const char* szFace, int nHeight) {
  std::string why;
  if (Open(szFace, nHeight, why)) return true;
  ReportPrintf("%s", why.c_str());
  return false;
}

bool FontFace::Open(const char* szFace, int nHeight, std::string& why) {
  // Whatever was open is dropped first, so a failed Open leaves the face closed and not on its old
  // font.
  Close();
  why.clear();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    AppendFormat(why, "Font : the font library did not start (%s)", TTF_GetError());
    return false;
  }
  const std::string file = ResolveFontFile(szFace);
  const std::string fallback = ResolveFontFile("");  // the Japanese default
  m_File = MapFontFile(file);
  m_lpFont = OpenSized(file, m_File.get(), nHeight);
  if (!m_lpFont) {
    // When the face's own file will not open, the default becomes the main font and no separate
    // fallback is set.
    m_File = MapFontFile(fallback);
    m_lpFont = OpenSized(fallback, m_File.get(), nHeight);
    if (!m_lpFont) {
      const std::string& tried = fallback.empty() ? file : fallback;
      // Host file names are UTF-8; the run log takes Shift-JIS.
      if (tried.empty())
        AppendFormat(why, "Font : no installed font stands for %s", szFace ? szFace : "");
      else
        AppendFormat(why, "Font : %s cannot be opened (%s)", plat::Utf8ToSjis(tried).c_str(), TTF_GetError());
      return false;
    }
  } else if (fallback != file) {
    // A second font is opened only when it is a different file. If that fails the pointer stays
    // null, and FontFor keeps to the main font.
    m_FallbackFile = MapFontFile(fallback);
    m_lpFallback = OpenSized(fallback, m_FallbackFile.get(), nHeight);
  }
  // A positive request is kept as the mask height even when the fitted font is a little shorter,
  // so glyph masks fill the requested cell.
  m_nHeight = nHeight > 0 ? nHeight : TTF_FontHeight(m_lpFont);
  return true;
}

// The fonts are closed before their mappings are let go, since they may read from that memory. The
// rendered masks go too, as they belong to this font and size.
void FontFace::Close() {
  if (m_lpFallback) TTF_CloseFont(m_lpFallback);
  if (m_lpFont) TTF_CloseFont(m_lpFont);
  m_lpFont = m_lpFallback = nullptr;
  m_File.reset();
  m_FallbackFile.reset();
  m_Rendered.clear();
  m_nHeight = 0;
}

char32_t FontFace::Decode(const char* p, int nBytes) {
  const unsigned code = nBytes == 2 ? static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1])
                                    : static_cast<unsigned char>(p[0]);
  if (code < 0x20 || code == 0x7F) return 0;
  std::lock_guard lock(g_FontMutex);
  // The table is shared by all faces, because the character a code stands for does not depend on
  // the font.
  static std::unordered_map<unsigned, char32_t> cache;
  if (auto it = cache.find(code); it != cache.end()) return it->second;
  const std::string utf8 = plat::SjisToUtf8(std::string_view(p, static_cast<std::size_t>(nBytes)));
  // The converter marks bytes it cannot decode with "?": those draw nothing.
  const char32_t cp = (utf8 == "?" && code != '?') ? 0 : DecodeUtf8(utf8);
  cache.emplace(code, cp);
  return cp;
}

// The fallback is used only if it has a glyph the main font lacks. When neither has it, the main
// font draws its own sign for a missing glyph.
TTF_Font* FontFace::FontFor(char32_t cp) const {
  if (m_lpFallback && !TTF_GlyphIsProvided32(m_lpFont, cp) && TTF_GlyphIsProvided32(m_lpFallback, cp))
    return m_lpFallback;
  return m_lpFont;
}

// Returns false only when no font is open. A code that cannot be decoded gives true with a mask of
// width 0, so the layout just moves on.
bool FontFace::Render(const char* p, int nBytes, bool bSmooth, GlyphMask& out) {
  if (!m_lpFont) return false;
  out.nHeight = m_nHeight;
  out.nWidth = 0;
  out.vecCoverage.clear();
  const char32_t cp = Decode(p, nBytes);
  if (cp == 0) return true;
  // The low bit separates the two renderings: 0x3042 has key 0x6084 solid and 0x6085 smooth.
  const std::uint64_t key = static_cast<std::uint64_t>(cp) << 1 | (bSmooth ? 1u : 0u);
  if (auto it = m_Rendered.find(key); it != m_Rendered.end()) {
    out = it->second;
    return true;
  }
  RenderNew(cp, bSmooth, out);
  // A glyph that failed to render is stored as well, with width 0, and is not tried again until
  // Close.
  m_Rendered.emplace(key, out);
  return true;
}

void FontFace::RenderNew(char32_t cp, bool bSmooth, GlyphMask& out) {
  TTF_Font* font = FontFor(cp);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = bSmooth ? TTF_RenderGlyph32_Blended(font, cp, white) : TTF_RenderGlyph32_Solid(font, cp, white);
  if (!s) return;
  out.nWidth = s->w;
  out.vecCoverage.assign(static_cast<std::size_t>(out.nWidth) * out.nHeight, 0);
  // A fallback glyph sits on the face's baseline.
  const int dy = TTF_FontAscent(m_lpFont) - TTF_FontAscent(font);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const int ty = y + dy;
    // With a main ascent of 20 and a fallback ascent of 22, dy is -2: the top two rows are dropped
    // and row 2 lands on mask row 0.
    if (ty < 0 || ty >= out.nHeight) continue;
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      unsigned char c;
      // A blended surface has 32-bit pixels with coverage in the top byte; a solid one has 8-bit
      // indices where 0 is the background.
      if (bSmooth)
        c = static_cast<unsigned char>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
      else
        c = row[x] ? 255 : 0;
      out.vecCoverage[static_cast<std::size_t>(ty) * out.nWidth + x] = c;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

// Adds up the advances from the font's metrics without rendering. Codes that do not decode, and
// glyphs without metrics, add nothing.
int FontFace::Extent(const char* text, int nBytes) {
  if (!m_lpFont) return 0;
  int width = 0;
  for (int i = 0; i < nBytes;) {
    const int n = (i + 1 < nBytes && IsMbsLeadPair(text + i)) ? 2 : 1;
    const char32_t cp = Decode(text + i, n);
    int advance = 0;
    if (cp && TTF_GlyphMetrics32(FontFor(cp), cp, nullptr, nullptr, nullptr, nullptr, &advance) == 0) width += advance;
    i += n;
  }
  return width;
}

// Picture files: BMP through our own reader, PNG and JPEG through SDL_image after a size check.
#include "gfx/pictures/BitmapPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/soft/SoftSurface.h"
#include "platform/FileFailure.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "shell/Report.h"

namespace {

DWORD Be16(const BYTE* p) { return static_cast<DWORD>(p[0] << 8 | p[1]); }
DWORD Be32(const BYTE* p) { return Be16(p) << 16 | Be16(p + 2); }

bool IsPng(const BYTE* d, std::size_t n) { return n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(const BYTE* d, std::size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

bool SizeAccepted(long long w, long long h) {
  return w > 0 && h > 0 && w <= kBmpMaxSide && h <= kBmpMaxSide && w * h <= kBmpMaxPixels;
}

// The picture size from the PNG header chunk, or from the first JPEG frame header.
bool HeaderSize(const BYTE* d, std::size_t n, long long& w, long long& h) {
  if (IsPng(d, n)) {
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    w = Be32(d + 16);
    h = Be32(d + 20);
    return true;
  }
  for (std::size_t i = 2; i + 4 <= n;) {
    if (d[i] != 0xFF) return false;
    const BYTE marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a segment
      i += 2;
      continue;
    }
    const std::size_t length = Be16(d + i + 2);
    if (length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > n) return false;
      h = Be16(d + i + 5);
      w = Be16(d + i + 7);
      return true;
    }
    i += 2 + length;
  }
  return false;
}

}  // namespace

bool DecodePngJpeg(const BYTE* data, std::size_t size, BitmapImage& out) {
  out = BitmapImage{};
  long long w = 0, h = 0;
  if (!(IsPng(data, size) || IsJpeg(data, size)) || !HeaderSize(data, size, w, h) || !SizeAccepted(w, h)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return false;
  // The decoder may disagree with the header it was checked by; trust only what it made.
  if (!SizeAccepted(argb->w, argb->h)) {
    SDL_FreeSurface(argb);
    return false;
  }
  out.nWidth = argb->w;
  out.nHeight = argb->h;
  out.nBitCount = 32;
  out.vecPixel.resize(static_cast<std::size_t>(out.nWidth) * out.nHeight);
  SDL_LockSurface(argb);
  for (int y = 0; y < out.nHeight; ++y)
    std::memcpy(&out.vecPixel[static_cast<std::size_t>(y) * out.nWidth],
                static_cast<const BYTE*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(out.nWidth) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

bool LoadPictureFile(std::string_view szFile, PictureFormats formats, BitmapImage& out) {
  out = BitmapImage{};
  const std::string name(szFile);
  std::vector<BYTE> file;
  if (name.empty() || !plat::ReadWholeFile(szFile, file)) {
    const std::string reason = name.empty() ? "no file name" : plat::Utf8ToSjis(plat::SystemReason(errno));
    ReportPrintfEcho("%s: cannot be read (%s)", name.c_str(), reason.c_str());
    return false;
  }
  std::string damage;
  if (formats == PictureFormats::BmpPngJpeg && (IsPng(file.data(), file.size()) || IsJpeg(file.data(), file.size()))) {
    if (DecodePngJpeg(file.data(), file.size(), out)) return true;
    damage = "damaged PNG or JPEG picture";
  } else {
    const BmpError e = ReadBmp(file.data(), file.size(), out);
    if (e == BmpError::None) return true;
    damage = BmpErrorText(e);
  }
  ReportPrintfEcho("%s: %s", name.c_str(), damage.c_str());
  // A box that names the picture says what is wrong with it, as the run log does.
  plat::NoteFileDamage(name, damage);
  return false;
}

std::shared_ptr<const BitmapImage> DecodeBmpAhead(const std::string& file) {
  // PNG and JPEG stay with the loading thread: their decoder is not known to be safe on several
  // threads. They never pass as BMP. Each thread reads into the one buffer, and an indexed
  // picture keeps its indices only: memory touched for the first time is the dearest part of a
  // load.
  thread_local std::vector<BYTE> bytes;
  auto picture = std::make_shared<BitmapImage>();
  if (!plat::ReadWholeFile(file, bytes) ||
      ReadBmp(bytes.data(), bytes.size(), *picture, BmpPixels::IndicesOnly) != BmpError::None)
    return nullptr;
  return picture;
}

struct PicturePrefetch::Finished {
  Finish finish;
  std::mutex mutex;
  std::unordered_map<std::string, std::unique_ptr<SoftSurface>> made;  // guarded by mutex
};

PicturePrefetch::PicturePrefetch(const std::vector<std::string>& files, Finish finish)
    : PicturePrefetch(files, [&finish]() -> std::shared_ptr<Finished> {
        if (!finish) return nullptr;
        auto finished = std::make_shared<Finished>();
        finished->finish = std::move(finish);
        return finished;
      }()) {}

PicturePrefetch::PicturePrefetch(const std::vector<std::string>& files, std::shared_ptr<Finished> finished)
    : Prefetch(files,
               [finished](const std::string& file) -> std::shared_ptr<const BitmapImage> {
                 std::shared_ptr<const BitmapImage> picture = DecodeBmpAhead(file);
                 if (!picture) return nullptr;
                 if (finished)
                   if (std::unique_ptr<SoftSurface> made = finished->finish(*picture)) {
                     std::lock_guard lock(finished->mutex);
                     finished->made[file] = std::move(made);
                   }
                 return picture;
               }),
      m_finished(std::move(finished)) {}

std::unique_ptr<SoftSurface> PicturePrefetch::TakeFinished(std::string_view file) {
  // Once its picture is done, a file's pixels are made or never will be.
  if (!m_finished || !Share(file)) return nullptr;
  std::lock_guard lock(m_finished->mutex);
  const auto it = m_finished->made.find(std::string(file));
  if (it == m_finished->made.end()) return nullptr;
  std::unique_ptr<SoftSurface> made = std::move(it->second);
  m_finished->made.erase(it);
  return made;
}

std::shared_ptr<const BitmapImage> LoadSharedPicture(std::string_view szFile, PictureFormats formats) {
  if (auto* prefetch = PicturePrefetch::Current())
    if (std::shared_ptr<const BitmapImage> picture = prefetch->Share(szFile)) return picture;
  auto picture = std::make_shared<BitmapImage>();
  if (!LoadPictureFile(szFile, formats, *picture)) return nullptr;
  return picture;
}

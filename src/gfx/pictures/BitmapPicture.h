// Loading a picture file of the game (found through the path resolver) into a pixel buffer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/pictures/BitmapFile.h"
#include "platform/Prefetch.h"

// Which formats a load accepts: the DirectDraw path reads BMP only, as GDI's loader did; the
// Direct3D path also reads PNG and JPEG, as its texture loader did.
enum class PictureFormats { BmpOnly, BmpPngJpeg };

// Reads szFile (a Windows path from the data) and decodes it. False when the file is missing,
// unreadable, of another format or damaged; out is then empty and the reason is written to
// the run log, where a user can read it.
bool LoadPictureFile(std::string_view szFile, PictureFormats formats, BitmapImage& out);

// A BMP file read and decoded off the loading thread, as a prefetch does it: an indexed picture
// with its indices only (see BmpPixels). Null when it cannot be, with nothing written to any log:
// the loading thread then meets the failure in its own place.
std::shared_ptr<const BitmapImage> DecodeBmpAhead(const std::string& file);

class SoftSurface;

// The BMP pictures of `files` decoded ahead on worker threads, for LoadSharedPicture on the
// thread that made it while it lives (a fixed picture serves up to four slots).
class PicturePrefetch : public plat::Prefetch<const BitmapImage> {
 public:
  // What a loader makes of a decoded picture (its texture's pixels), made on the worker too:
  // pixels touched for the first time cost more than the decode, and the workers make those of
  // several pictures side by side. Null when it makes nothing of this picture.
  using Finish = std::function<std::unique_ptr<SoftSurface>(const BitmapImage&)>;

  explicit PicturePrefetch(const std::vector<std::string>& files, Finish finish = nullptr);

  // The calling thread's innermost prefetch of pictures, or null: every prefetch of pictures is
  // one of these.
  static PicturePrefetch* Current() { return static_cast<PicturePrefetch*>(Prefetch::Current()); }

  // The pixels Finish made of file, for one taker: null when it made none or they were taken.
  std::unique_ptr<SoftSurface> TakeFinished(std::string_view file);

 private:
  struct Finished;
  PicturePrefetch(const std::vector<std::string>& files, std::shared_ptr<Finished> finished);
  // Shared with the workers' decode, which may run before this object's own members exist.
  std::shared_ptr<Finished> m_finished;
};

// LoadPictureFile for a reader that only looks at the picture: one that a PicturePrefetch of the
// calling thread already decoded is shared instead of decoded again, an indexed one with its
// indices only (see BmpPixels). Null where LoadPictureFile
// fails, with the same run-log line.
std::shared_ptr<const BitmapImage> LoadSharedPicture(std::string_view szFile, PictureFormats formats);

// Decodes PNG or JPEG bytes (32-bit pixels with their alpha). The size in the file's header is
// checked against the BMP limits before anything is decoded.
bool DecodePngJpeg(const BYTE* data, std::size_t size, BitmapImage& out);

// Loading a picture file of the game (found through the path resolver) into a pixel buffer.
#pragma once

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

// The BMP pictures of `files` decoded ahead on worker threads, for LoadSharedPicture on the
// thread that made it while it lives (a fixed picture serves up to four slots).
class PicturePrefetch : public plat::Prefetch<const BitmapImage> {
 public:
  explicit PicturePrefetch(const std::vector<std::string>& files);
};

// LoadPictureFile for a reader that only looks at the picture: one that a PicturePrefetch of the
// calling thread already decoded is shared instead of decoded again, an indexed one with its
// indices only (see BmpPixels). Null where LoadPictureFile
// fails, with the same run-log line.
std::shared_ptr<const BitmapImage> LoadSharedPicture(std::string_view szFile, PictureFormats formats);

// Decodes PNG or JPEG bytes (32-bit pixels with their alpha). The size in the file's header is
// checked against the BMP limits before anything is decoded.
bool DecodePngJpeg(const BYTE* data, std::size_t size, BitmapImage& out);

// Fuzz harness of the BMP reader: any bytes must decode or fail cleanly, never read outside.
#include <cstddef>
#include <cstdint>

#include "gfx/pictures/BitmapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BitmapImage img;
  if (ReadBmp(data, size, img) == BmpError::None) {
    // A decoded picture's buffers always match its size.
    const std::size_t n = static_cast<std::size_t>(img.nWidth) * img.nHeight;
    if (img.vecPixel.size() != n || (img.IsIndexed() && img.vecIndex.size() != n)) __builtin_trap();
  }
  return 0;
}

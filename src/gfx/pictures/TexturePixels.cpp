// Texture pixels from pictures: the colour key and the format's conversion, a run of one colour
// at a time.
#include "gfx/pictures/TexturePixels.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/device/Device.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/Path.h"

namespace {

// A picture row into a texture row of Bytes per pixel: matching opaque pixels become
// transparent black. Pictures come in runs of one colour, and each run is converted once and
// filled.
template <int Bytes>
void FillRow(BYTE* dst, const DWORD* src, int w, D3DFORMAT format, D3DCOLOR key) {
  for (int x = 0; x < w;) {
    const DWORD colour = src[x];
    int end = x + 1;
    while (end < w && src[end] == colour) ++end;
    const DWORD value = colour == key ? 0 : ARGBToPixel(format, colour);
    for (; x < end; ++x, dst += Bytes) {
      if constexpr (Bytes == 4)
        std::memcpy(dst, &value, 4);
      else
        for (int i = 0; i < Bytes; ++i) dst[i] = static_cast<BYTE>(value >> (8 * i));
    }
  }
}

// One picture row of w pixels into row y of the texture.
void FillTextureRow(SoftSurface& t, int y, const DWORD* src, int w, D3DCOLOR key) {
  BYTE* dst = t.Row(y);
  switch (t.BytesPerPixel()) {
    case 1: FillRow<1>(dst, src, w, t.Format(), key); break;
    case 2: FillRow<2>(dst, src, w, t.Format(), key); break;
    case 3: FillRow<3>(dst, src, w, t.Format(), key); break;
    case 4: FillRow<4>(dst, src, w, t.Format(), key); break;
    default: break;  // a format without pixels holds nothing
  }
}

std::unique_ptr<SoftSurface> MakeEmptyTexture(const TextureRecipe& recipe, int w, int h) {
  RoundTextureSize(w, h, recipe.bPow2, recipe.bSquareOnly);
  return std::make_unique<SoftSurface>(w, h, recipe.format, false);
}

// Bytes of a file read at a time when its rows are made as they come.
constexpr std::size_t kBandBytes = 64 * 1024;

}  // namespace

// A picture of indices only has its colours looked up a row at a time.
void FillTexture(SoftSurface& t, const BitmapImage& img, D3DCOLOR key) {
  const int w = std::min(img.nWidth, t.Width()), h = std::min(img.nHeight, t.Height());
  const std::size_t pixels = static_cast<std::size_t>(img.nWidth) * img.nHeight;
  const bool lookUp = img.vecPixel.size() < pixels;
  if (lookUp && (!img.IsIndexed() || img.vecIndex.size() < pixels)) return;
  DWORD colours[256];
  std::vector<DWORD> row;
  if (lookUp) {
    for (int i = 0; i < 256; ++i) colours[i] = img.Colour(static_cast<BYTE>(i));
    row.resize(static_cast<std::size_t>(std::max(w, 0)));
  }
  for (int y = 0; y < h; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * img.nWidth;
    const DWORD* src = row.data();
    if (lookUp)
      for (int x = 0; x < w; ++x) row[static_cast<std::size_t>(x)] = colours[img.vecIndex[first + x]];
    else
      src = &img.vecPixel[first];
    FillTextureRow(t, y, src, w, key);
  }
}

TextureRecipe CurrentTextureRecipe(int nBpp) {
  const RGBTRIPLE& t = nBpp == 16 ? lpDTCon->rgbTransmit_16 : lpDTCon->rgbTransmit;
  const D3DCOLOR key = 0xFF000000u | DWORD(t.rgbtRed) << 16 | DWORD(t.rgbtGreen) << 8 | t.rgbtBlue;
  return TextureRecipe{lpDTCon->fmtTexture, key, lpDTCon->bPow2 != 0, lpDTCon->bSquareOnly != 0};
}

std::unique_ptr<SoftSurface> MakeTexturePixels(const TextureRecipe& recipe, const BitmapImage& img) {
  auto pixels = MakeEmptyTexture(recipe, img.nWidth, img.nHeight);
  FillTexture(*pixels, img, recipe.key);
  return pixels;
}

std::unique_ptr<SoftSurface> ReadTexturePixels(const std::string& file, const TextureRecipe& recipe,
                                               BitmapImage& picture) {
  picture = BitmapImage{};
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(plat::OpenFile(file, "rb"), std::fclose);
  struct stat info;
  if (!f || fstat(fileno(f.get()), &info) != 0 || info.st_size <= 0) return nullptr;
  const auto fileSize = static_cast<std::size_t>(info.st_size);
  thread_local std::vector<BYTE> band;
  band.resize(kBandBytes);
  const std::size_t head = std::fread(band.data(), 1, std::min(fileSize, kBandBytes), f.get());
  BmpLayout layout;
  if (ReadBmpLayout(band.data(), head, fileSize, layout) != BmpError::None || layout.bRunLength ||
      std::fseek(f.get(), static_cast<long>(layout.nOffset), SEEK_SET) != 0)
    return nullptr;
  const BitmapImage& size = layout.picture;
  auto pixels = MakeEmptyTexture(recipe, size.nWidth, size.nHeight);
  std::vector<DWORD> row(static_cast<std::size_t>(size.nWidth));
  const std::size_t stride = layout.nStride;
  band.resize(std::max(kBandBytes, stride));
  const int bandRows = static_cast<int>(band.size() / stride);
  for (int first = 0; first < size.nHeight; first += bandRows) {
    const int rows = std::min(bandRows, size.nHeight - first);
    // A file cut short since its size was taken is left to the loading thread.
    if (std::fread(band.data(), stride, static_cast<std::size_t>(rows), f.get()) != static_cast<std::size_t>(rows))
      return nullptr;
    for (int k = 0; k < rows; ++k) {
      DecodeBmpRow(layout, band.data() + stride * static_cast<std::size_t>(k), row.data());
      const int y = layout.bTopDown ? first + k : size.nHeight - 1 - (first + k);
      FillTextureRow(*pixels, y, row.data(), size.nWidth, recipe.key);
    }
  }
  picture = std::move(layout.picture);
  return pixels;
}

PicturePrefetch::Finish TextureMaker() {
  if (!lpDTCon) return nullptr;
  const TextureRecipe recipe = CurrentTextureRecipe(nBpp);
  return [recipe](const BitmapImage& img) { return MakeTexturePixels(recipe, img); };
}

// The pixels of the Direct3D loader's textures made from pictures: on the loading thread, on a
// prefetch's workers, or ahead of the load that takes them.
#pragma once

#include <memory>
#include <string>

#include "gfx/device/Surface.h"
#include "gfx/pictures/BitmapFile.h"
#include "gfx/pictures/BitmapPicture.h"

class SoftSurface;

// What decides a picture's texture pixels: its size rounded as the device wants, its format and
// the colour key that turns into transparent black.
struct TextureRecipe {
  D3DFORMAT format;
  D3DCOLOR key;
  bool bPow2, bSquareOnly;
  bool operator==(const TextureRecipe&) const = default;
};

// The recipe under the Direct3D back end's settings of now, for pictures of nBpp bits.
TextureRecipe CurrentTextureRecipe(int nBpp);

// The picture into a texture just made, which holds transparent black (zero) already: pixels of
// the colour key stay so.
void FillTexture(SoftSurface& t, const BitmapImage& img, D3DCOLOR key);

// A texture's pixels made from the picture under recipe.
std::unique_ptr<SoftSurface> MakeTexturePixels(const TextureRecipe& recipe, const BitmapImage& img);

// A BMP file's texture pixels under recipe, made from the file a band of rows at a time: neither
// the whole file nor its decoded picture is ever held. `picture` gets its size and colours, no
// pixels. Null when the file is not an uncompressed BMP or cannot be read whole (it is left to the
// loading thread, which meets the failure in its own place).
std::unique_ptr<SoftSurface> ReadTexturePixels(const std::string& file, const TextureRecipe& recipe,
                                               BitmapImage& picture);

// What the Direct3D loader makes of a picture, for a prefetch to make on its workers: the
// texture's pixels under the back end's settings of now. Null under DirectDraw.
PicturePrefetch::Finish TextureMaker();

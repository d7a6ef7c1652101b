// Pictures a coming table load will ask for, made before it on worker threads: the title's while
// start-up goes on. The load takes them on whichever thread it runs, as its own prefetch would
// have made them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/pictures/BitmapFile.h"
#include "gfx/pictures/TexturePixels.h"

class SoftSurface;

// Under Direct3D, starts making the BMP files' textures' pixels under the back end's settings of
// now. Whatever was ahead and not taken is dropped first.
void DDMakePicturesAhead(const std::vector<std::string>& files);

// Stops the workers after the file each has in hand and drops whatever no load took.
void DDDropPicturesAhead();

// Whether a load can take file from here.
bool DDPictureAhead(std::string_view file);

// A picture made ahead: its size and colours, and its texture's pixels.
struct PictureAhead {
  std::shared_ptr<const BitmapImage> picture;  // null when nothing was made ahead; may hold no pixels
  std::unique_ptr<SoftSurface> pixels;
};

// file's picture and texture pixels when they were made under recipe, waiting while they are
// being made; each file is handed out once. Empty when the file is not here, failed (the caller
// meets the failure in its own place) or was made under another recipe.
PictureAhead DDTakePictureAhead(std::string_view file, const TextureRecipe& recipe);

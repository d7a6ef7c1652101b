// Writing pictures as uncompressed Windows BMP files (the sample game's pictures, test files).
#pragma once

#include <vector>

#include "gfx/pictures/BitmapFile.h"

// Encodes img at nBitCount 1, 4 or 8 (from vecIndex and vecPalette) or 24 or 32 (from
// vecPixel), rows bottom-up as usual or top-down. False for another depth or a picture whose
// buffers do not match its size.
bool WriteBmp(const BitmapImage& img, int nBitCount, bool bTopDown, std::vector<BYTE>& out);

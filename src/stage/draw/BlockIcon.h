// A block drawn as a map icon: its cell of the block sheet and its mark.
#pragma once

#include <cstdint>

class cBlockData;
struct DDSURFACEDATA;

// A block as a frame shows it at (nX, nY): its graphic and its mark.
struct ShownBlock {
  int nX = 0, nY = 0;
  std::int16_t sGraphic = 0;
  std::int8_t cMark = 0;
  std::int16_t sMarkIcon = 0;
};

ShownBlock ShowBlock(const cBlockData& block, int x, int y);
void DrawBlockIcon(const ShownBlock& block, DDSURFACEDATA* surface);

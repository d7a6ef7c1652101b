// A block drawn as a map icon.
#pragma once

class cBlockData;
struct DDSURFACEDATA;

// The block's cell drawn 32 x 32 at (x, y) with the colour key, with its mark icon over it.
void DrawBlockIcon(const cBlockData& block, DDSURFACEDATA* surface, int x, int y);

// Where a block's picture is: its cell of the block sheet, and the block drawn as a map icon.
#pragma once

class cBlockData;
struct DDSURFACEDATA;

// A cell of a fixed picture: the slot of g_SurfaceTable and the cell's corner.
struct BlockCell {
  int nSlot = 0;
  int nX = 0;
  int nY = 0;
};

// The block sheet's cell of graphic number n (15 cells to a column of 32 x 32 cells); the
// full-size sheet when the DirectDraw back end stretches from video memory, else its copy.
BlockCell GetBlockCellRect(int n);

// The block's cell drawn 32 x 32 at (x, y) with the colour key, with its mark icon over it.
void DrawBlockIcon(const cBlockData& block, DDSURFACEDATA* surface, int x, int y);

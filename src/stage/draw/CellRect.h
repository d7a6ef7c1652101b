// Where an object's picture cell is: the sheet surfaces of each graphic kind, the cell in them, the tint and the cell scale; the small icons of sprites and the marks.
#pragma once

#include <cstdint>

#include "platform/Types.h"

class cMover;
class cStage;
struct cStagePictures;
struct DDSURFACEDATA;

// What a cell lookup is for: an icon or list entry, a live object (its facing picks the sheet),
// an item drawn with its animation pattern.
enum CellUse : int { CELLUSE_ICON = 0, CELLUSE_OBJECT = 1, CELLUSE_ITEM = 2 };

// The result of GetCellRect. The alternative pair are the system-memory twins that stretched
// draws read; the chosen pair is the one to draw from.
struct CellRef {
  DDSURFACEDATA* lpSource = nullptr;
  DDSURFACEDATA* lpAltSource = nullptr;
  DDSURFACEDATA* lpMirror = nullptr;
  DDSURFACEDATA* lpAltMirror = nullptr;
  DDSURFACEDATA* lpChosen = nullptr;
  DDSURFACEDATA* lpChosenMirror = nullptr;
  int bTint = 0;
  DWORD dwTintColor = 0;
  DWORD dwTintOp = 0;
  int bCellScale = 0;
  std::uint8_t cCellScale = 1;  // 1 when the sheet has no cell scale
  int sx = 0;
  int sy = 0;
};

// The cell of graphic number n of a kind (GraphicKind) at a sprite row, for a use (CellUse);
// object gives the facing for CELLUSE_OBJECT (may be null otherwise). Dedicated bitmaps are
// the stage's pictures (null: none loaded, which shows the first character cell).
void GetCellRect(CellRef* out, const cStagePictures* pictures, int use, int kind, int n, int row, const cMover* object,
                 int pattern);
// The same cell scaled to 16 x 16 at (x, y): message popups and lists.
void DrawSpriteIcon(DDSURFACEDATA* surface, const cStagePictures* pictures, int x, int y, int kind, int n, int row);
// Whether an object of this "巨大化" shows the cell at the size the sheet holds it.
bool IsPlainCell(const CellRef& cell, int enlarge);
// Mark n of the mark sheet at (x, y), at its own size.
void DrawMarkCell(DDSURFACEDATA* surface, int x, int y, int n);
// Mark (emblem) n over the corner of an object's cell: from the mark sheet, or stretched from the
// scaled-icon sheet to the cell of an enlarged object.
void DrawMarkIcon(DDSURFACEDATA* surface, const cMover& object, int n, int enlarge);

// The cell lookup of every graphic kind, sprite icons, and the choice of the effects' work surfaces.
#include "stage/draw/CellRect.h"

#include <algorithm>

#include "data/records/Database.h"
#include "data/records/PaletteRef.h"
#include "data/system/SystemIni.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/Stage.h"
#include "stage/draw/StagePictures.h"
#include "stage/draw/SurfaceSlot.h"
#include "stage/objects/Mover.h"

namespace {

constexpr int kCell = 32;
constexpr int kColumnCells = 15;  // cells to a column of the block, character and item sheets
constexpr int kShotColumnCells = 30;
constexpr int kCharaSheets = 8;  // slot pairs 4 .. 19
constexpr int SURFACE_BLOCK = 2, SURFACE_CHARA = 4, SURFACE_ITEM = 40, SURFACE_ITEM_MINI = 42, SURFACE_MARK = 43,
              SURFACE_SHOT_SHEET = 64;
constexpr int kTwinDistance = 18;  // a character sheet's system-memory twin
constexpr int kBmpLineCells = 16;  // cells to a line of a dedicated bitmap
constexpr int kMaxCellScale = 16;

DDSURFACEDATA* Slot(int slot) { return &g_SurfaceTable[slot]; }

// A null mirror marks a kind whose sheet has no facing, as blocks and items pass.
void SetPairs(CellRef* out, DDSURFACEDATA* source, DDSURFACEDATA* mirror, DDSURFACEDATA* alt,
              DDSURFACEDATA* altMirror) {
  out->lpSource = source;
  out->lpMirror = mirror;
  out->lpAltSource = alt;
  out->lpAltMirror = altMirror;
}

// The first character sheet's first cell: what a cell that does not exist shows.
void FirstCharaCell(CellRef* out) {
  // Slots 4 and 5, with their twins 22 and 23. Position and scale are set as well, since CharaCell
  // has already stored a position by the time its last check falls back to here.
  SetPairs(out, Slot(SURFACE_CHARA), Slot(SURFACE_CHARA + 1), Slot(SURFACE_CHARA + kTwinDistance),
           Slot(SURFACE_CHARA + kTwinDistance + 1));
  out->bCellScale = 0;
  out->cCellScale = 1;
  out->sx = out->sy = 0;
}

// Any nonzero direction counts as 1; without an object the facing is 0.
int Facing(const cMover* object) { return object && object->m_nDir ? 1 : 0; }

void CharaCell(CellRef* out, int use, int n, int row, const cMover* object, int pattern) {
  // Numbers 0 to 119 pass (8 sheets of 15). The sign needs its own test because division truncates
  // toward zero: -1 / 15 is 0 and would pass as the first sheet.
  if (n < 0 || n / kColumnCells >= kCharaSheets) return FirstCharaCell(out);
  // Each sheet takes two neighbouring slots, one per facing: n = 37 gives 4 + 2 * 2 = 8, and its
  // cell lies at sy = 7 * 32 = 224.
  const int sheet = SURFACE_CHARA + n / kColumnCells * 2;
  int facing = 0;
  if (use == CELLUSE_OBJECT) {
    facing = Facing(object);
    out->sx = (row + pattern) * kCell;
  } else {
    // Rows from 20 name the rows of the pair's second sheet.
    if (row > 19) {
      // Row 23 becomes row 3 of the second sheet.
      row -= 20;
      facing = 1;
    }
    out->sx = row * kCell;
  }
  out->sy = n % kColumnCells * kCell;
  // The mirror is the other slot of the pair: for sheet 8 and facing 1 the source is 9 and the
  // mirror 8, with twins 27 and 26.
  const int source = sheet + facing, mirror = sheet + 1 - facing;
  SetPairs(out, Slot(source), Slot(mirror), Slot(source + kTwinDistance), Slot(mirror + kTwinDistance));
  const DDSURFACEDATA& sd = *out->lpSource;
  // A negative row or one past the sheet's edge ends here, as does a sheet of zero size.
  if (out->sx < 0 || out->sy < 0 || out->sx >= sd.nWidth || out->sy >= sd.nHeight) FirstCharaCell(out);
}

// Dedicated bitmap n (from 1): four surfaces from 4n - 4, the picture and its mirror, then their twins.
void BmpCell(CellRef* out, const cStagePictures* pictures, int use, int n, int row, const cMover* object, int pattern) {
  const std::vector<cBmpCharaExcData>& list = g_Database.m_vecBmpCharaExc;
  // Widened before multiplying, so that a large n cannot overflow. n = 3 gives 8, and its surfaces
  // are 8 to 11; the test below asks for the last of them.
  const long long first = 4LL * n - 4;
  if (!pictures || n < 1 || static_cast<std::size_t>(n) >= list.size() ||
      !cStagePictures::At(pictures->m_BmpExc, first + 3))
    return FirstCharaCell(out);
  const int facing = use == CELLUSE_OBJECT ? Facing(object) : 0;
  const long long source = first + facing, mirror = first + 1 - facing;
  const cPictureFamily& family = pictures->m_BmpExc;
  SetPairs(out, cStagePictures::At(family, source), cStagePictures::At(family, mirror),
           cStagePictures::At(family, source + 2), cStagePictures::At(family, mirror + 2));
  const cBmpCharaExcData& entry = list[static_cast<std::size_t>(n)];
  // Pattern and row add up to one running cell index that wraps from line to line: 18 lies at sx
  // 64, sy 32.
  const int p = pattern + row;
  if (entry.m_bWideCells) {
    // A damaged scale: 0 would divide by zero, above 16 leaves no cell to a line.
    const int k = std::clamp(entry.m_nCellWidth, 1, kMaxCellScale);
    // Scale 3 leaves five cells of 96 pixels to a line, so p = 7 lies at sx 192, sy 96.
    const int perLine = kBmpLineCells / k;
    out->bCellScale = 1;
    out->cCellScale = static_cast<std::uint8_t>(k);
    out->sx = p % perLine * kCell * k;
    out->sy = p / perLine * kCell * k;
  } else {
    out->sx = p % kBmpLineCells * kCell;
    out->sy = p / kBmpLineCells * kCell;
  }
}

}  // namespace

void GetCellRect(CellRef* out, const cStagePictures* pictures, int use, int kind, int n, int row, const cMover* object,
                 int pattern) {
  *out = CellRef{};
  switch (kind) {
    case GRAPH_BLOCK:
      SetPairs(out, Slot(SURFACE_BLOCK), nullptr, Slot(SURFACE_BLOCK + 1), nullptr);
      out->sx = n / kColumnCells * kCell;
      out->sy = n % kColumnCells * kCell;
      break;
    case GRAPH_CHARA: CharaCell(out, use, n, row, object, pattern); break;
    case GRAPH_ITEM:
      SetPairs(out, Slot(SURFACE_ITEM), nullptr, Slot(SURFACE_ITEM + 1), nullptr);
      // An item's column is two cells wide, for its patterns: n = 37 with pattern 1 gives 128 + 32
      // = 160.
      out->sx = n / kColumnCells * kCell * 2 + (use == CELLUSE_ITEM ? pattern * kCell : 0);
      out->sy = n % kColumnCells * kCell;
      break;
    case GRAPH_SHOT: {
      // The shot sheets are built at stage start; they have no twins.
      const int facing = use == CELLUSE_OBJECT ? Facing(object) : 0;
      DDSURFACEDATA* source = Slot(SURFACE_SHOT_SHEET + facing);
      DDSURFACEDATA* mirror = Slot(SURFACE_SHOT_SHEET + 1 - facing);
      // With the sources repeated as alternatives, the choice below yields the same sheet either
      // way.
      SetPairs(out, source, mirror, source, mirror);
      out->sx = n / kShotColumnCells * kCell * 2;
      out->sy = n % kShotColumnCells * kCell;
      break;
    }
    case GRAPH_OWNBMP: BmpCell(out, pictures, use, n, row, object, pattern); break;
    default:  // a damaged kind
      FirstCharaCell(out);
      break;
  }
  // Made after the switch so that it also covers the fallback cell. The chosen mirror stays null
  // for blocks and items.
  const bool source = DirectDrawStretches();
  out->lpChosen = source ? out->lpSource : out->lpAltSource;
  out->lpChosenMirror = source ? out->lpMirror : out->lpAltMirror;
}

void DrawSpriteIcon(DDSURFACEDATA* surface, const cStagePictures* pictures, int x, int y, int kind, int n, int row) {
  CellRef cell;
  GetCellRect(&cell, pictures, CELLUSE_ICON, kind, n, row, nullptr, 0);
  if (kind == GRAPH_ITEM) {
    // The half-size item sheet holds each cell at 16 x 16.
    DDBlt(surface, x, y, 16, 16, Slot(SURFACE_ITEM_MINI), cell.sx / 2, cell.sy / 2, 1);
    return;
  }
  // Takes in the whole scaled cell: at scale 3, 96 x 96 pixels shrink to 16 x 16.
  const int size = kCell * cell.cCellScale;
  DDBltEx(surface, x, y, 16, 16, cell.lpAltSource, cell.sx, cell.sy, size, size, 1);
}

bool IsPlainCell(const CellRef& cell, int enlarge) {
  // A sheet with a cell scale must match the enlargement exactly, so scale 1 with enlarge 0 is not
  // plain; other sheets are plain for 0 and 1.
  return cell.bCellScale ? cell.cCellScale == enlarge : enlarge < 2;
}

void DrawMarkCell(DDSURFACEDATA* surface, int x, int y, int n) {
  // n is used unchecked; DrawMarkIcon filters out negative numbers before calling.
  DDBlt(surface, x, y, kCell, kCell, Slot(SURFACE_MARK), n / kColumnCells * kCell, n % kColumnCells * kCell, 1);
}

void DrawMarkIcon(DDSURFACEDATA* surface, const cMover& object, int n, int enlarge) {
  if (n < 0) return;
  const int x = object.m_rcScreen.left, y = object.m_rcScreen.top;
  // Returns before the stage is touched, so only enlarged objects need m_lpStage here.
  if (enlarge <= 1) return DrawMarkCell(surface, x, y, n);
  DDBltEx(surface, x, y, object.m_rcCell.right, object.m_rcCell.bottom, object.m_lpStage->Screen().m_lpIconSheet,
          n / kColumnCells * kCell, n % kColumnCells * kCell, object.m_rcCellBase.right, object.m_rcCellBase.bottom, 1);
}

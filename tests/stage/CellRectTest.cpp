// Tests of the cell lookup of every graphic kind and its fallbacks, sprite icons, the effects' work surfaces, and a character's draw row and invincible tint.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/records/Database.h"
#include "data/records/PaletteRef.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "gfx/GfxMode.h"
#include "gfx/effects/FlashColor.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/Stage.h"
#include "stage/draw/CellRect.h"
#include "stage/draw/StagePictures.h"
#include "stage/draw/SurfaceSlot.h"
#include "stage/objects/chara/CharaBase.h"
#include "support/PlaySessionReset.h"
#include "support/TestStage.h"

namespace {

DDSURFACEDATA* T(int slot) { return &g_SurfaceTable[slot]; }
// The dedicated bitmaps' surfaces of the stage the lookups read.
cStagePictures& Pictures() {
  // One object serves all tests of the file, so SetUp sizes its surface list and TearDown empties
  // it.
  static cStagePictures pictures;
  return pictures;
}
std::vector<DDSURFACEDATA>& BmpExc() { return Pictures().m_BmpExc.m_vecSurface; }
// The pointer leads into the vector, so it may be taken only after SetUp has given the list its
// eight surfaces.
DDSURFACEDATA* B(int i) { return &BmpExc()[static_cast<std::size_t>(i)]; }

// The slots go in pairs, the even one for facing left and the odd one for facing right. These are
// the pairs of the first two character sheets.
constexpr int kSheetSlots[] = {4, 5, 6, 7};

class CellLookup : public ::testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    m_Mode = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(m_Mode->Ok());
    // The first two character sheets are 16 cells wide; the third is an optional sheet left out.
    for (const int slot : kSheetSlots) {
      // The lookup needs only the sizes, so no pixels are created. A sheet whose width stays 0
      // counts as left out.
      T(slot)->nWidth = 512;
      T(slot)->nHeight = 480;
    }
    cBmpCharaExcData plain, wide;
    plain.m_bWideCells = 0;
    wide.m_bWideCells = 1;
    wide.m_nCellWidth = 3;
    // Entry 0 is a placeholder, since number 0 is no bitmap. Entry n owns four surfaces from index
    // 4 * (n - 1): entry 1 has 0 to 3 and entry 2 has 4 to 7, hence the eight below.
    g_Database.m_vecBmpCharaExc = {cBmpCharaExcData(), plain, wide};
    BmpExc().resize(8);
  }
  // All of this is global state that later tests would otherwise inherit. The graphics mode was
  // set up first and is given up last.
  void TearDown() override {
    for (const int slot : kSheetSlots) T(slot)->nWidth = T(slot)->nHeight = 0;
    BmpExc().clear();
    g_Database.SetDefaults();
    g_SystemIni.DD_VideoStretch = 0;
    g_SystemData.SetDefaults();
    for (FLASHCOLOR& c : g_FlashColorTable) c = FLASHCOLOR{};
    m_Mode.reset();
  }
  bool DirectDraw() const { return !GetParam().bDirect3D; }

  std::unique_ptr<GfxModeScope> m_Mode;
};

// The source pair and the alternative pair a lookup fills in, with the cell's position. The
// defaults of the last two fields suit the kinds that have no cell scale.
struct Expected {
  DDSURFACEDATA *src, *mirror, *alt, *altMirror;
  int sx, sy;
  int scaleFlag = 0;
  int scale = 1;
};

// The fallback for a cell that cannot be found. The alternative sheet of a character slot lies 18
// slots further on: 4 goes with 22 and 5 with 23.
Expected FirstCharaCell() { return {T(4), T(5), T(22), T(23), 0, 0}; }

// A lookup's result in full, into a record holding leftovers of an earlier lookup.
void ExpectCell(int use, int kind, int n, int row, const cMover* object, int pattern, const Expected& want,
                bool chooseSource, const char* name, const cStagePictures* pictures = &Pictures()) {
  CellRef cell;
  // None of these leftovers is a valid result, so a field the lookup forgets to write fails the
  // comparison below.
  cell.bTint = 1;
  cell.dwTintColor = 7;
  cell.bCellScale = 1;
  cell.cCellScale = 9;
  cell.sx = cell.sy = 999;
  GetCellRect(&cell, pictures, use, kind, n, row, object, pattern);
  EXPECT_EQ(cell.lpSource, want.src) << name;
  EXPECT_EQ(cell.lpMirror, want.mirror) << name;
  EXPECT_EQ(cell.lpAltSource, want.alt) << name;
  EXPECT_EQ(cell.lpAltMirror, want.altMirror) << name;
  // The lookup fills in both pairs whatever the mode; only the chosen pair depends on the mode and
  // the stretch setting.
  EXPECT_EQ(cell.lpChosen, chooseSource ? want.src : want.alt) << name;
  EXPECT_EQ(cell.lpChosenMirror, chooseSource ? want.mirror : want.altMirror) << name;
  EXPECT_EQ(cell.sx, want.sx) << name;
  EXPECT_EQ(cell.sy, want.sy) << name;
  EXPECT_EQ(cell.bCellScale, want.scaleFlag) << name;
  EXPECT_EQ(cell.cCellScale, want.scale) << name;
  EXPECT_EQ(cell.bTint, 0) << name;
}

struct Lookup {
  const char* name;
  int use, kind, n, row, dir, pattern;
  Expected want;
};

TEST_P(CellLookup, EachKindsCellAndTheChosenPair) {
  const Lookup cases[] = {
      {"block", CELLUSE_ICON, GRAPH_BLOCK, 17, 0, 0, 0, {T(2), nullptr, T(3), nullptr, 32, 64}},
      {"character facing right", CELLUSE_OBJECT, GRAPH_CHARA, 16, 2, 1, 3, {T(7), T(6), T(25), T(24), 160, 32}},
      {"character facing left", CELLUSE_OBJECT, GRAPH_CHARA, 16, 2, 0, 3, {T(6), T(7), T(24), T(25), 160, 32}},
      {"character icon: the row alone", CELLUSE_ICON, GRAPH_CHARA, 16, 3, 1, 3, {T(6), T(7), T(24), T(25), 96, 32}},
      {"character icon row above 19: the pair's second sheet",
       CELLUSE_ICON,
       GRAPH_CHARA,
       16,
       22,
       0,
       0,
       {T(7), T(6), T(25), T(24), 64, 32}},
      {"item with its pattern", CELLUSE_ITEM, GRAPH_ITEM, 16, 0, 0, 1, {T(40), nullptr, T(41), nullptr, 96, 32}},
      {"item icon", CELLUSE_ICON, GRAPH_ITEM, 16, 0, 0, 1, {T(40), nullptr, T(41), nullptr, 64, 32}},
      {"shot facing right", CELLUSE_OBJECT, GRAPH_SHOT, 31, 0, 1, 0, {T(65), T(64), T(65), T(64), 64, 32}},
      {"shot icon", CELLUSE_ICON, GRAPH_SHOT, 31, 0, 1, 0, {T(64), T(65), T(64), T(65), 64, 32}},
      {"dedicated bitmap facing right", CELLUSE_OBJECT, GRAPH_OWNBMP, 1, 1, 1, 17, {B(1), B(0), B(3), B(2), 64, 32}},
      {"dedicated bitmap of threefold cells",
       CELLUSE_ICON,
       GRAPH_OWNBMP,
       2,
       0,
       1,
       7,
       {B(4), B(5), B(6), B(7), 192, 96, 1, 3}},
  };
  for (const int stretch : {0, 1}) {
    g_SystemIni.DD_VideoStretch = stretch;
    for (const Lookup& c : cases) {
      cCharaBase object;
      object.m_nDir = c.dir;
      // The source pair is chosen only under DirectDraw with stretching on. The other three
      // combinations take the alternative pair.
      ExpectCell(c.use, c.kind, c.n, c.row, &object, c.pattern, c.want, DirectDraw() && stretch, c.name);
    }
  }
}

// The limits follow from 15 characters to a sheet: 30 is the first of the third sheet and 120 the
// first past the eighth. Column 16 starts at x = 512, which is already outside a sheet 512 wide.
TEST_P(CellLookup, MissingCellsShowTheFirstCharacterSheetsFirstCell) {
  const Lookup cases[] = {
      {"character past the eight sheets", CELLUSE_OBJECT, GRAPH_CHARA, 120, 0, 1, 0, {}},
      {"negative character number", CELLUSE_OBJECT, GRAPH_CHARA, -1, 0, 0, 0, {}},
      {"character of a sheet left out", CELLUSE_ICON, GRAPH_CHARA, 30, 0, 0, 0, {}},
      {"cell right of the sheet", CELLUSE_OBJECT, GRAPH_CHARA, 16, 16, 0, 0, {}},
      {"cell left of the sheet", CELLUSE_OBJECT, GRAPH_CHARA, 16, 0, 0, -1, {}},
      {"dedicated bitmap 0", CELLUSE_OBJECT, GRAPH_OWNBMP, 0, 0, 0, 0, {}},
      {"dedicated bitmap past the list", CELLUSE_OBJECT, GRAPH_OWNBMP, 3, 0, 0, 0, {}},
      {"damaged graphic kind", CELLUSE_ICON, 5, 1, 0, 0, 0, {}},
  };
  for (const Lookup& c : cases) {
    cCharaBase object;
    object.m_nDir = c.dir;
    // The rows leave their expected cell empty because they share one result. Stretching is off
    // here, so the alternative pair is the chosen one in both modes.
    ExpectCell(c.use, c.kind, c.n, c.row, &object, c.pattern, FirstCharaCell(), false, c.name);
  }
  // The last cell that fits is found.
  ExpectCell(CELLUSE_OBJECT, GRAPH_CHARA, 16, 15, nullptr, 0, {T(6), T(7), T(24), T(25), 480, 32}, false,
             "last column");
  // Without the stage's pictures there are no dedicated bitmaps.
  ExpectCell(CELLUSE_ICON, GRAPH_OWNBMP, 2, 0, nullptr, 0, FirstCharaCell(), false, "no stage pictures", nullptr);
  // Entry 2's surfaces reach index 7: a vector one short has none of them.
  BmpExc().resize(7);
  ExpectCell(CELLUSE_ICON, GRAPH_OWNBMP, 2, 0, nullptr, 0, FirstCharaCell(), false, "surfaces past the vector");
}

TEST_P(CellLookup, ACellScaleIsHeldToOneToSixteen) {
  const struct {
    int width;
    int pattern;
    int sx, sy, scale;
  } cases[] = {
      {0, 18, 64, 32, 1},                          // 16 cells to a line
      {-5, 18, 64, 32, 1},  {40, 2, 0, 1024, 16},  // one cell of 512 to a line
      {16, 2, 0, 1024, 16}, {5, 5, 320, 160, 5},   // three cells of 160 to a line
  };
  for (const auto& c : cases) {
    // The entry is changed in place, so the lookup must read the width anew each time.
    g_Database.m_vecBmpCharaExc[2].m_nCellWidth = c.width;
    ExpectCell(CELLUSE_ICON, GRAPH_OWNBMP, 2, 0, nullptr, c.pattern, {B(4), B(5), B(6), B(7), c.sx, c.sy, 1, c.scale},
               false, "cell width");
  }
}

TEST_P(CellLookup, WorkSurfacesOfTheMode) {
  cStageData data;
  cStage stage(data, NoFlows(), GameSession(), g_bCloseDecided);
  for (const int stretch : {0, 1}) {
    g_SystemIni.DD_VideoStretch = stretch;
    SelectEffectSurfaces(stage);
    const bool source = DirectDraw() && stretch;
    EXPECT_EQ(stage.Screen().m_lpIconSheet, T(source ? 43 : 44)) << stretch;
    EXPECT_EQ(stage.Screen().m_lpEffectWork, T(source ? 68 : 69)) << stretch;
    // The second work surface does not depend on the stretch setting. Under DirectDraw without
    // stretching both work pointers name slot 69; in the other cases they differ.
    EXPECT_EQ(stage.Screen().m_lpEffectWork2, T(DirectDraw() ? 69 : 71)) << stretch;
  }
}

TEST_P(CellLookup, DrawRowAddsTheStatesRowsAndTheInvincibleTint) {
  cAnimeSetData set;
  // Each state's offset is a distinct power of two, so a sum shows which states were added. All
  // three on base row 1 give 1 + 4 + 8 + 16 = 29.
  set.m_nFlyRow = 4;
  set.m_nBlockCharaRow = 8;
  set.m_nInvincibleRow = 16;
  g_Database.m_vecAnimeSet = {cAnimeSetData(), set};
  // The first value is the tint's colour and the second its operation; both must arrive in the
  // cell unchanged.
  g_FlashColorTable[3] = {0x80FF0000u, 9u};
  cCharaBase chara;
  chara.m_CharaData.m_sAnimeSet = 1;
  chara.m_CharaData.m_sGraphicRow = 1;
  chara.m_CharaData.m_cInvincibleTint = 3;

  const struct {
    int flying, block, invincible;
    int row;
  } rows[] = {{0, 0, 0, 1}, {2, 0, 0, 5}, {0, 1, 0, 9}, {0, 0, 1, 17}, {1, 1, 1, 29}};
  // Flying is tried as 2 and as 1: the kind of flying does not matter to the row, only that it is
  // not 0.
  for (const auto& r : rows) {
    chara.m_CharaData.m_cFlying = static_cast<std::int8_t>(r.flying);
    chara.m_CharaData.m_bBlockChara = static_cast<std::int8_t>(r.block);
    chara.m_CharaData.m_cInvincible = static_cast<std::int8_t>(r.invincible);
    CellRef cell;
    EXPECT_EQ(chara.GetDrawRow(&cell), r.row) << r.flying << r.block << r.invincible;
  }

  const struct {
    const char* name;
    int invincible, option, colour;
    bool tint;
  } tints[] = {
      {"invincible with the option and a colour", 1, 1, 3, true},
      {"not invincible", 0, 1, 3, false},
      {"without the option", 1, 0, 3, false},
      {"colour 0", 1, 1, 0, false},
      {"colour past the table", 1, 1, 10, false},
      {"negative colour", 1, 1, -1, false},
  };
  for (const auto& t : tints) {
    // The last row above left both states on; they are cleared so that only invincibility is at
    // work here.
    chara.m_CharaData.m_cFlying = chara.m_CharaData.m_bBlockChara = 0;
    chara.m_CharaData.m_cInvincible = static_cast<std::int8_t>(t.invincible);
    chara.m_CharaData.m_cInvincibleTint = static_cast<std::int8_t>(t.colour);
    g_SystemData.m_bInvincibleTint = t.option;
    CellRef cell;
    chara.GetDrawRow(&cell);
    // The tint is a Direct3D matter: under DirectDraw even the first case leaves the cell without
    // one.
    const bool tinted = t.tint && !DirectDraw();
    EXPECT_EQ(cell.bTint, tinted ? 1 : 0) << t.name;
    EXPECT_EQ(cell.dwTintColor, tinted ? 0x80FF0000u : 0u) << t.name;
    EXPECT_EQ(cell.dwTintOp, tinted ? 9u : 0u) << t.name;
  }
}

TEST_P(CellLookup, ASpriteIconIsTheCellAtHalfSize) {
  constexpr int kBack = 5, kCellColour = 20, kCornerColour = 21;
  DDSURFACEDATA target;
  ASSERT_TRUE(DDCreateSurface(&target, 640, 480, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  DDFillSurface(&target, kBack);
  for (const int slot : {4, 22}) {
    // The sheet is just wide enough: the cell in column 1 ends at x = 64. Slot 4 gets a colour of
    // its own, so drawing from it instead of its twin would show.
    ASSERT_TRUE(DDCreateSurface(T(slot), 64, 480, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(T(slot), slot == 4 ? 30 : 1);
  }
  // Character 1, row 1: the cell at (32, 32) of the first sheet's twin, its top-left quarter marked.
  DDFillRect(T(22), 32, 32, 32, 32, kCellColour);
  DDFillRect(T(22), 32, 32, 16, 16, kCornerColour);
  DrawSpriteIcon(&target, nullptr, 100, 200, GRAPH_CHARA, 1, 1);

  // The 32-pixel cell shrinks to 16, covering (100, 200) to (115, 215), and its marked quarter to
  // 8. The points lie on both sides of each of these edges, so an icon shifted or scaled by a
  // pixel is noticed.
  const struct {
    int x, y, colour;
  } pixels[] = {{100, 200, kCornerColour}, {107, 207, kCornerColour}, {108, 208, kCellColour},
                {115, 215, kCellColour},   {108, 200, kCellColour},   {116, 200, kBack},
                {100, 216, kBack},         {99, 200, kBack},          {100, 199, kBack}};
  for (const auto& p : pixels) EXPECT_EQ(PixelAt(&target, p.x, p.y), BlitValue(&target, p.colour)) << p.x << "," << p.y;
  // These surfaces are released before TearDown resets the slots' sizes and ends the graphics
  // mode.
  for (const int slot : {4, 22}) DDReleaseSurface(T(slot));
  DDReleaseSurface(&target);
}

// One mode of each kind is enough to take both branches of DirectDraw().
INSTANTIATE_TEST_SUITE_P(Modes, CellLookup,
                         ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1}),
                         ModeName);

}  // namespace

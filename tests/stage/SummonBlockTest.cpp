// Blocks summoned into the live map: the three modes, the toggle's memory, locked cells, blocks that may not cover objects, positions outside the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlaceStage.h"
#include "data/flows/Cond.h"
#include "data/flows/EdShot.h"
#include "data/records/PaletteData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"

namespace {

using placetest::PlaceStage;

// Summons a block onto a map cell and checks what the cell, the objects on it and the list of
// toggled cells hold afterwards. Prepare sets up the old cell and makes its condition hold or
// fail; Summon writes the mode into the record and passes record and block to the scene. System
// flags, the record's options and the first palette block steer the result. The list of toggled
// cells outlives a call, so independent toggles of one cell need it cleared between them.
enum Conds { NO_CONDS, CONDS_HOLD, CONDS_FAIL };

// The summons land on the map cell (20, 20), world pixel (640, 640).
class SummonBlockTest : public PlaceStage {
 protected:
  void SetUp() override {
    PlaceStage::SetUp();
    HoldConds(true);
    cBlockData empty;
    empty.m_sGraphic = 0;
    empty.m_cHit = BLOCKHIT_NONE;
    empty.m_sMarkIcon = 3;  // tells the palette's empty block from the map's own
    g_CommonPalette.m_vecBlock.assign(1, empty);
    block.m_sGraphic = 7;
    block.m_cHit = BLOCKHIT_SOLID;
  }
  void TearDown() override { g_CommonPalette.m_vecBlock = m_SavedPalette; }

  // The cell holds the block graphic, with appear conditions that hold, fail or none.
  void Prepare(int graphic, Conds conds, int protect = 0) {
    cMapBlock& cell = Cell(20, 20);
    cell.m_sGraphic = static_cast<std::int16_t>(graphic);
    cell.m_cHit = graphic ? BLOCKHIT_SOLID : BLOCKHIT_NONE;
    cell.m_bProtected = static_cast<std::int8_t>(protect);
    cell.m_vecCond.assign(conds == NO_CONDS ? 0 : 1, StageVarCond());
    // Starts at 1 so that the tests can see a summon that changes the cell put it back to 0.
    cell.m_bCondMet = 1;
    HoldConds(conds != CONDS_FAIL);
  }
  void Summon(int mode, double x = 640, double y = 640) {
    record.m_cBlockMode = static_cast<std::int8_t>(mode);
    scene.SummonBlock(x, y, record, block);
  }
  std::vector<int> Graphics() const {
    std::vector<int> graphics;
    for (const cMapBlock& cell : scene.MapBlocks()) graphics.push_back(cell.m_sGraphic);
    return graphics;
  }

  cEdShot record;
  cBlockData block;

 private:
  // Copied while the fixture is constructed, before SetUp replaces the palette. Filled any later,
  // it would save the test's own block and TearDown would put that back.
  std::vector<cBlockData> m_SavedPalette = g_CommonPalette.m_vecBlock;
};

// A toggle goes by whether the old block appears, not just by its graphic: graphic 5 with a
// holding condition is erased to 0, but with a failing one the cell counts as empty and gets 7.
// Both directions enter the cell in the list.
TEST_F(SummonBlockTest, ModesPutEraseOrToggleTheCell) {
  struct Case {
    const char* name;
    int graphic;
    Conds conds;
    int mode;
    int result;    // graphic afterwards
    bool entered;  // in the toggled cells
  } cases[] = {
      {"summon into an empty cell", 0, NO_CONDS, 0, 7, false},
      {"summon over a block", 5, NO_CONDS, 0, 7, false},
      {"erase", 5, NO_CONDS, 1, 0, false},
      {"erase an empty cell", 0, NO_CONDS, 1, 0, false},
      {"toggle an empty cell", 0, NO_CONDS, 2, 7, true},
      {"toggle a block", 5, CONDS_HOLD, 2, 0, true},
      {"toggle a block that does not appear", 5, CONDS_FAIL, 2, 7, true},
      {"unknown mode", 5, NO_CONDS, 3, 5, false},
  };
  for (const Case& c : cases) {
    // A cell still listed from the case before would make the next toggle of it do nothing.
    scene.StepFlags().m_vecSummonedCell.clear();
    Prepare(c.graphic, c.conds);
    Summon(c.mode);
    const cMapBlock& cell = Cell(20, 20);
    EXPECT_EQ(cell.m_sGraphic, c.result) << c.name;
    if (c.mode != 3) {
      EXPECT_EQ(cell.m_bCondMet, 0) << c.name;
      EXPECT_EQ(cell.m_sMarkIcon, c.result == 0 ? 3 : 0) << c.name;
      EXPECT_EQ(cell.m_cHit, c.result == 0 ? BLOCKHIT_NONE : BLOCKHIT_SOLID) << c.name;
    }
    EXPECT_EQ(scene.StepFlags().m_vecSummonedCell, c.entered ? std::vector<int>{20 * 64 + 20} : std::vector<int>{})
        << c.name;
  }
}

TEST_F(SummonBlockTest, ASecondToggleOfTheSameCellDoesNothing) {
  Prepare(0, NO_CONDS);
  Summon(2);
  Summon(2);
  EXPECT_EQ(Cell(20, 20).m_sGraphic, 7);
  Summon(2, 672, 640);  // another cell still toggles
  EXPECT_EQ(Cell(21, 20).m_sGraphic, 7);
  scene.StepFlags().m_vecSummonedCell.clear();  // a new toggling summon starts afresh
  Summon(2);
  EXPECT_EQ(Cell(20, 20).m_sGraphic, 0);
}

// A cell is locked when it is protected and either its block appears or the system flag is set.
// The flag alone locks nothing: protect 0 with the flag at 1 still gives 7 or 0.
TEST_F(SummonBlockTest, LockedCellsAreLeftAlone) {
  struct Case {
    int protect;
    Conds conds;
    int lockAlways;
    bool locked;
  } cases[] = {
      {1, NO_CONDS, 0, true},   {1, CONDS_HOLD, 0, true},  {1, CONDS_FAIL, 0, false},
      {1, CONDS_FAIL, 1, true}, {0, CONDS_HOLD, 1, false}, {0, NO_CONDS, 0, false},
  };
  for (const Case& c : cases) {
    g_SystemData.m_bLegacySummonBlock = c.lockAlways;
    for (int mode : {0, 1}) {
      Prepare(5, c.conds, c.protect);
      Summon(mode);
      const int expected = c.locked ? 5 : mode == 0 ? 7 : 0;
      EXPECT_EQ(Cell(20, 20).m_sGraphic, expected) << c.protect << c.conds << c.lockAlways << " mode " << mode;
    }
  }
}

// Cell (20, 20) covers x 640 to 671 and a character is 32 pixels wide: at 609 its last pixel is
// 640 and counts, at 672 it begins past the cell. State 2 marks an object found overlapping, even
// when only the other kind is forbidden and the block is put. With neither flag set the objects
// aren't examined and the state stays 0.
TEST_F(SummonBlockTest, ABlockThatWouldCoverAForbiddenObjectLeavesTheOldCell) {
  enum Who { HERO, CHARA, FLYING_THROUGH, DEAD_HERO, ABSENT_CHARA, EXCLUDED_CHARA };
  struct Case {
    const char* name;
    int noHero, noChara, overlapAll;
    Who who;
    double x;
    bool kept;  // the old cell stays
    int state;  // the object's block-overlap state
  } cases[] = {
      {"hero, hero forbidden", 1, 0, 0, HERO, 640, true, 2},
      {"hero, only characters forbidden", 0, 1, 0, HERO, 640, false, 2},
      {"character, characters forbidden", 0, 1, 0, CHARA, 650, true, 2},
      {"character, only the hero forbidden", 1, 0, 0, CHARA, 650, false, 2},
      {"no flag: nothing is looked at", 0, 0, 0, CHARA, 650, false, 0},
      {"right edge meets the cell", 0, 1, 0, CHARA, 609, true, 2},
      {"left edge one pixel past the cell", 0, 1, 0, CHARA, 672, false, 0},
      {"left edge in its last pixel", 0, 1, 0, CHARA, 671.8, true, 2},
      {"flying through blocks", 0, 1, 0, FLYING_THROUGH, 650, false, 0},
      {"flying through blocks, all counted", 0, 1, 1, FLYING_THROUGH, 650, true, 2},
      {"dead hero", 1, 0, 0, DEAD_HERO, 640, false, 0},
      {"character not present", 0, 1, 0, ABSENT_CHARA, 650, false, 0},
      {"group the block lets pass", 0, 1, 0, EXCLUDED_CHARA, 650, false, 0},
  };
  for (const Case& c : cases) {
    scene.Charas().Clear();
    scene.Players().Clear();
    Prepare(5, NO_CONDS);
    Cell(20, 20).m_cHit = BLOCKHIT_NONE;
    record.m_cSummonOption1 = static_cast<std::int8_t>(c.noHero);
    record.m_cSummonOption2 = static_cast<std::int8_t>(c.noChara);
    g_SystemData.m_bLegacy845 = c.overlapAll;
    block.m_cExcludedProbe = c.who == EXCLUDED_CHARA ? 1 : cBlockData::kNoExcludedProbe;
    def.m_cFlying = c.who == FLYING_THROUGH ? 1 : 0;
    cCharaBase* object = nullptr;
    if (c.who == HERO || c.who == DEAD_HERO) {
      object = &AddHero(c.x, 650);
      object->m_bDead = c.who == DEAD_HERO;
    } else {
      object = &AddChara(9, c.x, 650);
      object->m_bExist = c.who != ABSENT_CHARA;
    }
    Summon(0);
    EXPECT_EQ(Cell(20, 20).m_sGraphic, c.kept ? 5 : 7) << c.name;
    EXPECT_EQ(object->m_nBlockOverlap, c.state) << c.name;
  }
}

TEST_F(SummonBlockTest, TheFirstForbiddenObjectEndsTheSearch) {
  // The hero is looked at before the characters. Its overlap settles the refusal, so the
  // character, which overlaps as well, keeps state 0.
  record.m_cSummonOption1 = record.m_cSummonOption2 = 1;
  cPlayer& hero = AddHero(640, 640);
  cChara& chara = AddChara(9, 650, 650);
  Summon(0);
  EXPECT_EQ(Cell(20, 20).m_sGraphic, 0);
  EXPECT_EQ(hero.m_nBlockOverlap, 2);
  EXPECT_EQ(chara.m_nBlockOverlap, 0);
}

// The expected columns follow from adding 16.5, dropping the fraction and dividing by 32: 623
// gives pixel 639 in column 19, 623.5 gives 640 in column 20. For -17 the sum -0.5 is cut to 0,
// which is still column 0.
TEST_F(SummonBlockTest, TheCellHoldsThePointHalfACellAndHalfAPixelIn) {
  struct Case {
    double x;
    int column;
  } cases[] = {{623, 19}, {623.5, 20}, {655, 20}, {655.5, 21}, {-17, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(scene.SetupMapBlocks(Data()));
    Summon(0, c.x, 640);
    EXPECT_EQ(Cell(c.column, 20).m_sGraphic, 7) << c.x;
  }
}

// Column and row need range checks of their own, as the combined index can look valid: column 64
// of row 5 is 5 * 64 + 64 = 384, the index of cell (0, 6). A value of 1e12 doesn't fit a 32-bit
// int, so it must be refused before a conversion to one.
TEST_F(SummonBlockTest, APositionOutsideTheMapChangesNothing) {
  struct Case {
    double x, y;
  } cases[] = {
      {64 * 32, 5 * 32},  // column 64 is past the end of a row: not cell (0, 6)
      {-40, 5 * 32},      // column -1: not the last cell of row 4
      {640, 40 * 32},     // below the last row
      {640, -40},        {1e12, 640}, {640, -1e12},
  };
  const std::vector<int> before = Graphics();
  for (const Case& c : cases) {
    Summon(0, c.x, c.y);
    EXPECT_EQ(Graphics(), before) << c.x << ", " << c.y;
  }
}

}  // namespace

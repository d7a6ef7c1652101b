// The live map: its set-up from a stage, the cell lookups at and past its edges, and block attributes per probe kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/stage/StageData.h"
#include "stage/Stage.h"
#include "support/PlaySessionReset.h"
#include "support/TestStage.h"

namespace {

// The hit is solid unless given, and the excluded group keeps the record's default.
cBlockData Block(int x, int y, int graphic, int hit = BLOCKHIT_SOLID) {
  cBlockData block;
  block.m_sCellX = static_cast<std::int16_t>(x);
  block.m_sCellY = static_cast<std::int16_t>(y);
  block.m_sGraphic = static_cast<std::int16_t>(graphic);
  block.m_cHit = static_cast<std::int8_t>(hit);
  return block;
}

class MapBlocksTest : public ::testing::Test {
 protected:
  // A stage 3 cells wide and 2 high: rows of 32 cells, 22 rows.
  void SetUp() override {
    m_stage.m_nWidth = 3;
    m_stage.m_nHeight = 2;
    // Two blocks lie in the stage. The other three are just past its right, left and bottom edges,
    // and set-up has to drop them.
    m_stage.m_vecBlock = {Block(0, 0, 7), Block(2, 1, 8, BLOCKHIT_DEADLY), Block(3, 0, 9), Block(-1, 1, 9),
                          Block(0, 2, 9)};
    SetupScrollAxes(scene.Camera().m_ScrollX, scene.Camera().m_ScrollY, m_stage);
    ASSERT_TRUE(scene.SetupMapBlocks(m_stage));
  }

  // Declared before scene, which is constructed from it and so must also be destroyed first.
  cStageData m_stage;
  cStage scene{m_stage, NoFlows(), GameSession(), g_bCloseDecided};
};

TEST_F(MapBlocksTest, SetupCopiesPlacedBlocksIntoEmptyRows) {
  ASSERT_EQ(scene.MapBlocks().size(), 32u * 22u);
  // The border of 10 cells shifts each placement: (0, 0) lands at row 10, column 10, and (2, 1) at
  // row 11, column 12. Rows of 32 make the row's offset a shift by 5.
  const cMapBlock& first = scene.MapBlocks()[(10u << 5) + 10u];
  EXPECT_EQ(first.m_sGraphic, 7);
  EXPECT_EQ(first.m_cHit, BLOCKHIT_SOLID);
  EXPECT_EQ(first.m_sCellX, 0) << "copied whole, with its placement cell";
  EXPECT_EQ(scene.MapBlocks()[(11u << 5) + 12u].m_cHit, BLOCKHIT_DEADLY);
  // Blocks placed outside the stage would land in its border or wrap into the row below.
  EXPECT_EQ(std::count_if(scene.MapBlocks().begin(), scene.MapBlocks().end(),
                          [](const cMapBlock& b) { return b.m_sGraphic != 0; }),
            2);
  // A default block record is solid, so cells without a placed block need their hit cleared;
  // counting graphics alone would not show that.
  EXPECT_EQ(std::count_if(scene.MapBlocks().begin(), scene.MapBlocks().end(),
                          [](const cMapBlock& b) { return b.m_cHit != 0; }),
            2)
      << "every other cell is empty, not the solid default block";
}

TEST_F(MapBlocksTest, CellsOutsideTheMapAreEmpty) {
  // A solid block at the start of every row shows any lookup that wraps into another row.
  for (int row = 0; row < 22; ++row) scene.MapBlocks()[static_cast<std::size_t>(row) << 5].m_cHit = BLOCKHIT_SOLID;
  struct Case {
    const char* name;
    int column;
    int row;
    int index;
  };
  // Column and row need their own range checks. Unchecked, (32, 5) would give 5 * 32 + 32 = 192, a
  // valid index that belongs to row 6, column 0.
  const Case cases[] = {
      {"stage cell", 10, 10, (10 << 5) + 10},
      {"border corner", 0, 0, 0},
      {"last cell of a row", 31, 5, (5 << 5) + 31},
      {"last cell of the map", 31, 21, (21 << 5) + 31},
      {"above the world", 10, -1, -1},
      {"far above the world", 0, -100000, -1},
      {"below the last row", 10, 22, -1},
      {"past the end of a row", 32, 5, -1},
      {"left of a row", -1, 6, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scene.MapCellIndex(c.column, c.row), c.index) << c.name;
    cMapBlock& cell = scene.GetMapCell(c.column, c.row);
    // Outside the map FindMapCell returns null, while GetMapCell still returns a reference, to an
    // empty cell, so its callers need no null check.
    if (c.index < 0) {
      EXPECT_EQ(scene.FindMapCell(c.index), nullptr) << c.name;
      EXPECT_EQ(cell.GetAttr(0), 0) << c.name;
      EXPECT_EQ(cell.m_sGraphic, 0) << c.name;
    } else {
      EXPECT_EQ(&cell, &scene.MapBlocks()[static_cast<std::size_t>(c.index)]) << c.name;
    }
  }
  // This overload takes an index rather than a column and row. The write goes to the cell handed
  // out for outside lookups, and the next such lookup, at the first index past the end, must find
  // it empty again.
  cMapBlock& outside = scene.GetMapCell(-1);
  outside.m_cHit = BLOCKHIT_SOLID;
  EXPECT_EQ(scene.GetMapCell(static_cast<int>(scene.MapBlocks().size())).m_cHit, 0)
      << "nothing written to an outside cell lasts";
}

TEST_F(MapBlocksTest, StageTooLargeForTheMapIsRefused) {
  cStageData big;
  big.m_nWidth = 5000;
  big.m_nHeight = 5000;
  SetupScrollAxes(scene.Camera().m_ScrollX, scene.Camera().m_ScrollY, big);
  EXPECT_FALSE(scene.SetupMapBlocks(big));
  // The refusal also drops the map built in SetUp, so even cell (10, 10), valid before, now counts
  // as outside.
  EXPECT_TRUE(scene.MapBlocks().empty());
  EXPECT_EQ(scene.MapCellIndex(10, 10), -1);
  EXPECT_EQ(scene.GetMapCell(10, 10).m_cHit, 0);
}

TEST_F(MapBlocksTest, AttributePerProbeKind) {
  struct Case {
    const char* name;
    int hit;
    int excluded;
    int probe;
    int expected;
  };
  // A block gives its hit value unchanged unless the probe's group is the excluded one, which gets
  // 0 even from a deadly block. Group 0 can be excluded too, so kNoExcludedProbe has to be a value
  // other than 0.
  const Case cases[] = {
      {"solid", BLOCKHIT_SOLID, cBlockData::kNoExcludedProbe, 0, 1},
      {"solid for group 7", BLOCKHIT_SOLID, cBlockData::kNoExcludedProbe, 7, 1},
      {"deadly", BLOCKHIT_DEADLY, cBlockData::kNoExcludedProbe, 3, 2},
      {"the excluded group passes", BLOCKHIT_SOLID, 3, 3, 0},
      {"another group collides", BLOCKHIT_SOLID, 3, 2, 1},
      {"excluded deadly block", BLOCKHIT_DEADLY, 0, 0, 0},
      {"not solid", BLOCKHIT_NONE, 5, 4, 0},
      {"other attribute values pass through", 4, 6, 1, 4},
  };
  for (const Case& c : cases) {
    cBlockData block = Block(0, 0, 1, c.hit);
    block.m_cExcludedProbe = static_cast<std::int8_t>(c.excluded);
    EXPECT_EQ(block.GetAttr(c.probe), c.expected) << c.name;
  }
}

TEST_F(MapBlocksTest, TheRecordsAttributeLeavesItsAppearConditionsToTheStage) {
  cBlockData block = Block(0, 0, 1);
  // A condition on the record leaves its attribute at 1. Whether the block appears is decided in
  // the stage's own checks, such as IsBlocked, so GetAttr alone does not tell that a cell is
  // solid.
  block.m_vecCond.resize(1);
  EXPECT_EQ(block.GetAttr(0), 1);
}

}  // namespace

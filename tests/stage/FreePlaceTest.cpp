// The free-place test: solid map cells under a character's corners and the block characters it touches.
#include <gtest/gtest.h>

#include <vector>

#include "PlaceStage.h"
#include "data/flows/Cond.h"
#include "stage/Stage.h"

namespace {

using placetest::PlaceStage;

// The character under test stands at (650, 650): its corners lie in the cells 20 and 21 of both axes.
class FreePlace : public PlaceStage {
 protected:
  // The flying kind reaches the character through def, which AddChara builds from. It goes back to
  // 0 afterwards, or a character added later would fly as well.
  cChara& Subject(int flying = 0) {
    def.m_cFlying = static_cast<std::int8_t>(flying);
    cChara& chara = AddChara(1, 650, 650);
    def.m_cFlying = 0;
    return chara;
  }
};

TEST_F(FreePlace, ProbeCornersChoosesTheFirstCornerOfTheHighestAttribute) {
  struct Case {
    int attrs[4];  // (left, top), (right, top), (left, bottom), (right, bottom)
    int chosen;
  } cases[] = {
      {{0, 0, 0, 0}, 0}, {{1, 1, 1, 1}, 0}, {{0, 2, 1, 2}, 1}, {{0, 0, 0, 3}, 3}, {{0, 0, 1, 0}, 2},
  };
  // Same order as attrs, so attrs[i] lands in cells[i]. A tie goes to the earlier corner: {0, 2,
  // 1, 2} picks corner 1 rather than 3, and four equal values pick corner 0.
  const int cells[4][2] = {{20, 20}, {21, 20}, {20, 21}, {21, 21}};
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) SetHit(cells[i][0], cells[i][1], c.attrs[i]);
    const int index = scene.ProbeCorners(20, 20, 21, 21, 0);
    // The result is a cell index in rows of 64: corner 1 is cell (21, 20), so 20 * 64 + 21 = 1301.
    EXPECT_EQ(index, cells[c.chosen][1] * 64 + cells[c.chosen][0]) << c.chosen;
  }
}

TEST_F(FreePlace, ASolidCellUnderAnyCornerTakesThePlace) {
  // The character covers 650 to 681 on both axes; 681 / 32 is 21, so column 22 is already clear of
  // it. Flying kind 1 passes a solid cell, while 2 and 3 are still stopped.
  struct Case {
    const char* name;
    int column, row, hit;
    int flying;
    bool blocked;
  } cases[] = {
      {"free", 0, 0, 0, 0, false},
      {"top left", 20, 20, 1, 0, true},
      {"top right", 21, 20, 1, 0, true},
      {"bottom left", 20, 21, 1, 0, true},
      {"bottom right", 21, 21, 1, 0, true},
      {"next to it", 22, 21, 1, 0, false},
      {"deadly", 21, 21, 2, 0, true},
      {"other attribute", 21, 21, 5, 0, true},
      {"flying through blocks", 20, 20, 1, 1, false},
      {"flying, stopped by blocks", 20, 20, 1, 2, true},
      {"flying, dying at blocks", 20, 20, 1, 3, true},
  };
  for (const Case& c : cases) {
    // Without a fresh map the solid cell of an earlier case would still block the next one.
    scene.Charas().Clear();
    ASSERT_TRUE(scene.SetupMapBlocks(Data()));
    SetHit(c.column, c.row, c.hit);
    EXPECT_EQ(scene.IsBlocked(Subject(c.flying)), c.blocked ? 1 : 0) << c.name;
  }
}

TEST_F(FreePlace, ABlockThatLetsTheGroupPassOrDoesNotAppearLeavesThePlaceFree) {
  SetHit(20, 20, BLOCKHIT_SOLID);
  cChara& chara = Subject();
  Cell(20, 20).m_cExcludedProbe = static_cast<std::int8_t>(chara.m_nBlockKind);
  EXPECT_EQ(scene.IsBlocked(chara), 0);
  // The exclusion is lifted again, so the second result rests on the failed condition alone.
  Cell(20, 20).m_cExcludedProbe = cBlockData::kNoExcludedProbe;
  Cell(20, 20).m_vecCond.assign(1, StageVarCond());
  HoldConds(false);
  EXPECT_EQ(scene.IsBlocked(chara), 0);
}

TEST_F(FreePlace, TouchingABlockCharacterTakesThePlace) {
  enum Kind { BLOCK, DEAD, ABSENT, SAME_ID, ORDINARY };
  // Bodies are 32 dots long on both axes and touch when they share an edge dot: 650 + 31 = 681
  // still touches, 682 does not.
  struct Case {
    const char* name;
    double x, y;
    Kind kind;
    bool touches;
  } cases[] = {
      {"edges meet on the right", 681, 650, BLOCK, true},
      {"a pixel apart on the right", 682, 650, BLOCK, false},
      {"edges meet on the left", 619, 650, BLOCK, true},
      {"a pixel apart on the left", 618, 650, BLOCK, false},
      {"edges meet below", 650, 681, BLOCK, true},
      {"a pixel apart below", 650, 682, BLOCK, false},
      {"edges meet above", 650, 619, BLOCK, true},
      {"dead", 660, 660, DEAD, false},
      {"not present", 660, 660, ABSENT, false},
      {"the same ID", 660, 660, SAME_ID, false},
      {"not a block character", 660, 660, ORDINARY, false},
  };
  for (const Case& c : cases) {
    scene.Charas().Clear();
    cChara& subject = Subject();
    // Set after the subject is added, so the other character alone can be a block character.
    def.m_bBlockChara = c.kind != ORDINARY;
    // The exception goes by ID, not by object: a second character with ID 1 is passed over too.
    cChara& other = AddChara(c.kind == SAME_ID ? 1 : 2, c.x, c.y);
    def.m_bBlockChara = 0;
    other.m_bDead = c.kind == DEAD;
    other.m_bExist = c.kind != ABSENT;
    EXPECT_EQ(scene.TouchesBlockCharaExcept(subject, subject.m_nId), c.touches ? 1 : 0) << c.name;
    // No map cell is solid here, so IsBlocked has to agree with the character check.
    EXPECT_EQ(scene.IsBlocked(subject), c.touches ? 1 : 0) << c.name;
  }
}

TEST_F(FreePlace, ACharacterFlyingThroughBlocksTouchesNoBlockCharacter) {
  cChara& subject = Subject(1);
  def.m_bBlockChara = 1;
  // The bodies overlap by 22 dots, so only the subject's flying kind can keep them from touching.
  AddChara(2, 660, 660);
  EXPECT_EQ(scene.TouchesBlockCharaExcept(subject, subject.m_nId), 0);
}

}  // namespace

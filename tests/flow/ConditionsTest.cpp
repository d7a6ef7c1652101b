// Condition lists and their owners: the variable kinds, the two join modes, empty lists, the latch
// and its option, and map cells whose attribute follows their conditions while a stage plays.
#include <gtest/gtest.h>

#include <vector>

#include "data/flows/Cond.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/records/BlockData.h"
#include "data/user/SaveData.h"
#include "flow/FlowInterpreter.h"
#include "flow/conditions/Conditions.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/FlowRun.h"
#include "support/PlaySessionReset.h"
#include "support/TestStage.h"

namespace {

// Builds variable conditions and puts them through the checks, from a single condition over joined
// lists to the owners that carry them: characters, items, flows and map cells. The fixture
// supplies zeroed common and stage variables, a hero and one other character. A test changes a
// variable and asks the same owner again, so the answer shows whether the condition is read afresh
// or the owner's latch holds. That latch is kept in the owner or its run, which is why repeated
// checks are not independent of each other.
cCond VarCond(int kind, int index, int compare, int constant) {
  cCond cond;
  cond.m_cKind = static_cast<std::int8_t>(kind);
  cond.m_sVarIndex = static_cast<std::int16_t>(index);
  cond.m_cCompare = static_cast<std::int8_t>(compare);
  cond.m_nConst = constant;
  return cond;
}

class Conditions : public PlaySessionTest, public TestStage {
 protected:
  Conditions() : TestStage({.flows = &PlayerFlows()}) {}
  // Both banks hold one more entry than their highest round number, so index 1000 is a valid
  // variable. The zeros matter too: the tests build their true and false conditions on a common
  // variable 1 that starts at 0.
  void SetUp() override {
    GameSession().m_PlayData.m_CommonVar.assign(1001, 0);
    scene.StageVars().assign(cStage::kStageVars + 1, 0);
    hero = scene.NewPlayer();
    hero->ResetFromData(nullptr, 0, 0, 0);
    chara = &scene.NewChara();
    chara->ResetFromData(nullptr, 0, 0, 0);
  }
  // Removes the cells a map test has put into the scene.
  void TearDown() override { scene.MapBlocks().clear(); }

  cPlayer* hero = nullptr;
  cChara* chara = nullptr;
};

TEST_F(Conditions, VariableKindsCompareTheirVariableWithTheConstant) {
  GameSession().m_PlayData.m_CommonVar[7] = -6;
  scene.StageVars()[1000] = 12;
  chara->m_vecVar[3] = 5;
  struct Case {
    cCond cond;
    bool expected;
  };
  // Multiples are judged without regard to sign, so -6 is a multiple of -3. A constant of 0 never
  // divides: every value counts as its multiple, and the opposite comparison is false. Unknown
  // kinds and comparisons answer false, even where the numbers are equal, as -6 and -6 in the last
  // row.
  const Case cases[] = {
      {VarCond(COND_COMMON_VAR, 7, CMP_MULTIPLE, 4), false},  // |-6| leaves 2 by 4
      {VarCond(COND_COMMON_VAR, 7, CMP_MULTIPLE, -3), true},
      {VarCond(COND_COMMON_VAR, 7, CMP_MULTIPLE, 0), true},
      {VarCond(COND_COMMON_VAR, 7, CMP_NOT_MULTIPLE, 0), false},
      {VarCond(COND_COMMON_VAR, 7, CMP_LT, 0), true},
      {VarCond(COND_STAGE_VAR, 1000, CMP_EQ, 12), true},  // S1000 is a stage variable of its own
      {VarCond(COND_STAGE_VAR, 1000, CMP_GT, 12), false},
      {VarCond(COND_CHARA_VAR, 3, CMP_GE, 5), true},
      {VarCond(COND_CHARA_VAR, 3, CMP_NE, 5), false},
      {VarCond(COND_NONE, 0, CMP_EQ, 0), false},
      {VarCond(8, 0, CMP_EQ, 0), false},
      {VarCond(COND_COMMON_VAR, 7, 9, -6), false},  // an unknown comparison
  };
  for (const Case& c : cases) {
    cCond cond = c.cond;
    EXPECT_EQ(CheckCond(scene, cond, chara), c.expected)
        << int(c.cond.m_cKind) << " compare " << int(c.cond.m_cCompare);
  }
  cCond charaVar = VarCond(COND_CHARA_VAR, 3, CMP_GE, 5);
  EXPECT_FALSE(CheckCond(scene, charaVar, nullptr)) << "a character variable needs a character";
}

TEST_F(Conditions, ListsJoinAllOrAny) {
  const cCond yes = VarCond(COND_COMMON_VAR, 1, CMP_EQ, 0), no = VarCond(COND_COMMON_VAR, 1, CMP_EQ, 1);
  struct Case {
    std::vector<cCond> list;
    int mode;
    bool expected;
  };
  // An empty list holds when all are required and fails when any one is enough. A join mode other
  // than these two fails even with a condition that holds.
  const Case cases[] = {
      {{}, CONDJOIN_ALL, true},
      {{}, CONDJOIN_ANY, false},
      {{yes, yes}, CONDJOIN_ALL, true},
      {{yes, no}, CONDJOIN_ALL, false},
      {{no, yes}, CONDJOIN_ANY, true},
      {{no, no}, CONDJOIN_ANY, false},
      {{yes}, 2, false},
  };
  for (const Case& c : cases) {
    std::vector<cCond> list = c.list;
    EXPECT_EQ(CheckCondList(scene, list, c.mode, hero), c.expected) << list.size() << " mode " << c.mode;
  }
}

TEST_F(Conditions, AnOwnerWithoutConditionsAlwaysAppearsEvenJoinedByAny) {
  // CheckCondList alone would answer false for an empty list joined by any. The owner checks
  // therefore have to deal with an empty list before they join it, or every owner without
  // conditions would disappear.
  chara->m_CharaData.m_cCondMode = CONDJOIN_ANY;
  EXPECT_TRUE(CheckCharaCond(scene, *chara));
  cItem item;
  item.m_ItemData.m_cCondMode = CONDJOIN_ANY;
  EXPECT_TRUE(CheckItemCond(scene, item));
  cFlow flow;
  flow.m_cCondJoin = CONDJOIN_ANY;
  cFlowRun run;
  run.m_pFlow = &flow;
  EXPECT_TRUE(CheckFlowCond(scene, run, *chara));
}

// Each owner with the condition "common variable 1 is 1", met once and then no longer.
TEST_F(Conditions, TheLatchKeepsAnOwnerOnlyWhileItsOptionIsOn) {
  const cCond cond = VarCond(COND_COMMON_VAR, 1, CMP_EQ, 1);
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    chara->m_CharaData.m_vecCond = {cond};
    chara->m_CharaData.m_cCondLatch = static_cast<std::int8_t>(option);
    // The character is shared by both rounds and would carry its latch from the first into the
    // second; the item and the flow run are new each time.
    chara->m_bCondLatched = 0;
    cItem item;
    item.m_ItemData.m_vecCond = {cond};
    item.m_ItemData.m_cCondLatch = static_cast<std::int8_t>(option);
    cFlow flow;
    flow.m_vecCond = {cond};
    flow.m_bLatch = static_cast<std::int8_t>(option);
    cFlowRun run;
    run.m_pFlow = &flow;

    GameSession().m_PlayData.m_CommonVar[1] = 0;
    EXPECT_FALSE(CheckCharaCond(scene, *chara));
    EXPECT_FALSE(CheckItemCond(scene, item));
    EXPECT_FALSE(CheckFlowCond(scene, run, *chara));
    GameSession().m_PlayData.m_CommonVar[1] = 1;
    EXPECT_TRUE(CheckCharaCond(scene, *chara));
    EXPECT_TRUE(CheckItemCond(scene, item));
    EXPECT_TRUE(CheckFlowCond(scene, run, *chara));
    EXPECT_EQ(chara->m_bCondLatched, 1) << "a list that held latches whatever the option";
    GameSession().m_PlayData.m_CommonVar[1] = 0;  // reverted
    // With the option off, the latch set a moment ago is ignored and the list, now false, decides.
    // With it on, the latch answers alone.
    EXPECT_EQ(CheckCharaCond(scene, *chara), option == 1);
    EXPECT_EQ(CheckItemCond(scene, item), option == 1);
    EXPECT_EQ(CheckFlowCond(scene, run, *chara), option == 1);
  }
}

// The same condition, character variable 0 is 1, is false for the character holding 2 and true for
// the item and the cell, which are given no character and look at the hero's 1.
TEST_F(Conditions, ItemsAndBlocksAreTestedForTheHeroCharactersForThemselves) {
  hero->m_vecVar[0] = 1;
  chara->m_vecVar[0] = 2;
  const cCond heroHasOne = VarCond(COND_CHARA_VAR, 0, CMP_EQ, 1);
  chara->m_CharaData.m_vecCond = {heroHasOne};
  EXPECT_FALSE(CheckCharaCond(scene, *chara));
  cItem item;
  item.m_ItemData.m_vecCond = {heroHasOne};
  EXPECT_TRUE(CheckItemCond(scene, item));
  cMapBlock cell;
  cell.m_vecCond = {heroHasOne};
  EXPECT_TRUE(CheckBlockCond(scene, cell));
}

// A map cell's attribute follows its conditions through its stage, latching in the cell; a
// block outside the map is tested without a latch.
TEST_F(Conditions, MapCellsAppearByTheirConditionsAndLatchInTheCell) {
  scene.MapBlocks().assign(4, cMapBlock());
  // A reference into the scene's own vector, valid only while the cells are not reassigned. The
  // latch is written through it, so a copy would not do here.
  cMapBlock& cell = scene.MapBlocks()[2];
  cell.m_cHit = BLOCKATTR_SOLID;
  cell.m_vecCond = {VarCond(COND_STAGE_VAR, 5, CMP_GE, 100)};
  cell.m_cCondLatch = 1;
  EXPECT_EQ(scene.BlockAttr(cell, 0), 0);
  scene.StageVars()[5] = 100;
  EXPECT_EQ(scene.BlockAttr(cell, 0), BLOCKATTR_SOLID);
  EXPECT_EQ(cell.m_bCondMet, 1);
  scene.StageVars()[5] = 0;
  EXPECT_EQ(scene.BlockAttr(cell, 0), BLOCKATTR_SOLID) << "latched";
  // Only the cell that was asked has latched, not its neighbours.
  EXPECT_EQ(scene.MapBlocks()[1].m_bCondMet, 0);

  // The copy takes the conditions and the latch option along, but it does not lie in the map's
  // cells, so the answer follows the variable down to 0 again although the original stays solid.
  cBlockData loose = cell;
  EXPECT_EQ(scene.BlockAttr(loose, 0), 0) << "no latch outside the map";
  scene.StageVars()[5] = 100;
  EXPECT_EQ(scene.BlockAttr(loose, 0), BLOCKATTR_SOLID);
}

}  // namespace

// The item a block yields to the hero standing on it: at most once a second while it stays, at once again after
// a jump or a step onto another block, never to a flying hero, and a clearing item's result passed on.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/records/BlockData.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteData.h"
#include "data/records/PaletteRef.h"
#include "flow/commands/CmdStatus.h"
#include "scene/play/StageScene.h"
#include "stage/objects/chara/Player.h"
#include "support/SoundLog.h"
#include "support/TestStage.h"

namespace blockitemtest {
namespace {

constexpr int kHeroHp = 10;
constexpr int kSound = 6;

cFlowCmd ItemCmd(int kind, std::vector<int> params) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_ITEM;
  cmd.m_cType = static_cast<std::int8_t>(kind);
  params.resize(static_cast<std::size_t>(g_ItemCmdTable.at(kind).m_nParamCount), 0);
  cmd.m_vecParam = params;
  return cmd;
}
// Raises the taker's HP by 1: the hero's HP counts the item's applications.
cFlowCmd CountUp() {
  std::vector<int> params(SOP_CONST + 1, 0);
  params[SOP_LEFT_SUBJECT] = SUBJ_SELF;
  params[SOP_LEFT_STATUS] = STATUS_HP;
  params[SOP_OP] = CALCOP_ADD;
  params[SOP_CONST] = 1;
  return ItemCmd(ITEMCMD_STATUS_OPERATION, params);
}

class BlockItem : public ::testing::Test, public BasicTestStage<cStageScene> {
 protected:
  BlockItem() : BasicTestStage({.map = true}) {}
  void SetUp() override {
    g_CommonPalette.m_vecItem.assign(3, cItemData());
    for (cItemData& item : g_CommonPalette.m_vecItem) {
      item.m_sGraphic = 1;
      item.m_sPickUpSound = kSound;
    }
    g_CommonPalette.m_vecItem[1].m_vecCmd = {CountUp()};
    g_CommonPalette.m_vecItem[2].m_vecCmd = {ItemCmd(ITEMCMD_STAGE_CLEAR, {})};
    block.m_cItemKind = PALKIND_COMMON;
    block.m_sItemIndex = 1;
    hero = Stage().NewPlayer();
    hero->ResetFromData(nullptr, 400, 400, 0);
    hero->m_CharaData.m_nMaxHp = 999;
    hero->m_nHp = kHeroHp;
    hero->m_bAirborne = 0;
    Stand(block);
  }
  void TearDown() override { g_CommonPalette.m_vecItem = m_SavedItems; }

  void Stand(cBlockData& on) { hero->m_lpFloorBlock = hero->m_lpLandBlock = hero->m_lpPrevLandBlock = &on; }
  // The steps (from 1) of the next `steps` in which the block's item was applied.
  std::vector<int> AppliedAt(int steps) {
    std::vector<int> at;
    for (int step = 1; step <= steps; ++step) {
      const int hp = hero->m_nHp;
      EXPECT_EQ(Stage().ApplyBlockItem(*hero), 0);
      if (hero->m_nHp != hp) at.push_back(step);
    }
    return at;
  }

  cBlockData block;
  cPlayer* hero = nullptr;
  SoundLog sounds;

 private:
  std::vector<cItemData> m_SavedItems = g_CommonPalette.m_vecItem;
};

TEST_F(BlockItem, AHeroWhoStaysIsGivenTheItemOnceASecond) {
  for (const int level : {1, 4}) {
    SCOPED_TRACE(level);
    Physics(1.0, level);
    hero->m_nBlockItemTimer = 0;
    SoundLog::Clear();
    const int wait = 60 * Data().m_nStepsPerFrame;
    ASSERT_EQ(Data().m_nStepsPerFrame, level);
    // Applied, then the wait's steps counted down, then applied again.
    EXPECT_EQ(AppliedAt(2 * (wait + 1) + 1), (std::vector<int>{1, wait + 2, 2 * wait + 3}));
    EXPECT_EQ(SoundLog::Count(kSound + 16), 3);
  }
}

TEST_F(BlockItem, TheWaitEndsInTheAirOrOnAnotherBlock) {
  cBlockData other = block;
  const struct {
    const char* name;
    bool airborne, otherBlock, flying;
    std::vector<int> applied;
  } cases[] = {
      {"staying", false, false, false, {1}},
      {"a jump ends the wait", true, false, false, {1, 6}},
      {"another block ends the wait", false, true, false, {1, 6}},
      {"a flying hero takes nothing", false, false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero->m_nBlockItemTimer = 0;
    hero->m_bFly = c.flying;
    Stand(block);
    std::vector<int> applied = AppliedAt(4);
    // In step 5 the hero is in the air or has stepped onto the other block; back on it after.
    hero->m_bAirborne = c.airborne;
    if (c.otherBlock) hero->m_lpLandBlock = &other;
    for (const int at : AppliedAt(1)) applied.push_back(at + 4);
    hero->m_bAirborne = 0;
    Stand(c.otherBlock ? other : block);
    for (const int at : AppliedAt(3)) applied.push_back(at + 5);
    EXPECT_EQ(applied, c.applied);
  }
}

TEST_F(BlockItem, AClearingItemIsPassedOnAndStartsNoWait) {
  block.m_sItemIndex = 2;
  EXPECT_EQ(Stage().ApplyBlockItem(*hero), STAGEEND_CLEAR);
  EXPECT_EQ(hero->m_nBlockItemTimer, 0);
  block.m_cItemKind = 0;
  EXPECT_EQ(Stage().ApplyBlockItem(*hero), 0) << "a block with no item";
  EXPECT_EQ(SoundLog::Count(kSound + 16), 1);
}

}  // namespace
}  // namespace blockitemtest

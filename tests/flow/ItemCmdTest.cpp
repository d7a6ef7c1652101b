// An item's command list on the hero: the handler table, the list's result, "フローの変更" at once and deferred, and items that obtain items.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/EdMove.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteData.h"
#include "data/stage/StageData.h"
#include "data/user/SaveData.h"
#include "flow/CmdHandlers.h"
#include "flow/FlowInterpreter.h"
#include "flow/commands/CmdStatus.h"
#include "shell/Report.h"
#include "stage/PlaceStage.h"
#include "stage/objects/chara/FlowRun.h"
#include "support/ScratchDir.h"

namespace itemcmdtest {
namespace {

constexpr int kHp = 100;

// The command of an item list (kind) or of a flow (type) with its parameter count, the given
// parameters set.
cFlowCmd Command(int numbering, int kind, const std::vector<std::pair<int, int>>& params) {
  cFlowCmd cmd;
  cmd.m_cNumbering = static_cast<std::int8_t>(numbering);
  cmd.m_cType = static_cast<std::int8_t>(kind);
  const int count = numbering == CMDNUM_ITEM ? (kind < ITEMCMD_KIND_COUNT ? g_ItemCmdTable.at(kind).m_nParamCount : 0)
                                             : g_CmdTypeTable.at(kind).m_nParamCount;
  cmd.m_vecParam.assign(static_cast<std::size_t>(count), 0);
  for (const auto& [index, value] : params) cmd.m_vecParam.at(static_cast<std::size_t>(index)) = value;
  return cmd;
}
cFlowCmd Item(int kind, const std::vector<std::pair<int, int>>& params = {}) {
  return Command(CMDNUM_ITEM, kind, params);
}
// The hero's HP set to, or raised by, a constant.
cFlowCmd Hp(int op, int value) {
  return Item(ITEMCMD_STATUS_OPERATION,
              {{SOP_LEFT_SUBJECT, SUBJ_SELF}, {SOP_LEFT_STATUS, STATUS_HP}, {SOP_OP, op}, {SOP_CONST, value}});
}
// Obtains item `index` of the common palette.
cFlowCmd GetItem(int index) { return Item(ITEMCMD_GET_ITEM, {{0, 0}, {1, index}}); }
cFlowCmd ChangeFlow(int mode, int id, const std::vector<int>& flowIds) {
  cFlowCmd cmd = Item(ITEMCMD_CHANGE_FLOW, {{0, mode}, {1, id}});
  for (int flowId : flowIds) cmd.m_vecFlow.emplace_back().m_cFlowId = static_cast<std::int8_t>(flowId);
  return cmd;
}

class ItemCmdTest : public placetest::PlaceStage {
 protected:
  void SetUp() override {
    PlaceStage::SetUp();
    scene.StageVars().assign(cStage::kStageVars + 1, 0);
    scene.UseFlows(PlayerFlows());
    hero = &AddHero(400, 400);
    hero->m_CharaData.m_nMaxHp = 999999;
    hero->m_nHp = kHp;
  }
  void TearDown() override { g_CommonPalette.m_vecItem = m_SavedItems; }
  // The hero's flows by ID, read through their runs: the flow list and the runs agree.
  std::vector<int> FlowIds() const {
    std::vector<int> ids;
    for (const cFlowRun& run : hero->m_vecFlowRun) ids.push_back(run.m_pFlow ? run.m_pFlow->m_cFlowId : -1);
    EXPECT_EQ(hero->m_vecFlowRun.size(), hero->m_CharaData.m_vecFlow.size());
    return ids;
  }
  void SetFlows(const std::vector<int>& ids) {
    std::vector<cFlow> flows(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) flows[i].m_cFlowId = static_cast<std::int8_t>(ids[i]);
    hero->SetFlowList(flows, 0, -1);
  }

  cPlayer* hero = nullptr;

 private:
  std::vector<cItemData> m_SavedItems = g_CommonPalette.m_vecItem;
};

TEST_F(ItemCmdTest, TheListRunsUntilTheFirstNonZeroResult) {
  cFlowCmd pastTable = Item(ITEMCMD_NONE);
  pastTable.m_cType = ITEMCMD_KIND_COUNT;
  struct Case {
    const char* name;
    std::vector<cFlowCmd> cmds;
    int result, hp, stageEnd;
  } cases[] = {
      {"commands run in order", {Hp(CALCOP_SET, 3), Hp(CALCOP_ADD, 4)}, 0, 7, STAGEEND_NONE},
      {"a clear ends the list",
       {Hp(CALCOP_SET, 5), Item(ITEMCMD_STAGE_CLEAR), Hp(CALCOP_SET, 7)},
       1,
       5,
       STAGEEND_CLEAR},
      {"HP gone ends the list", {Hp(CALCOP_SET, 0), Hp(CALCOP_SET, 7)}, 2, 0, STAGEEND_NONE},
      {"kinds without a body go on",
       {Item(ITEMCMD_NONE), Item(ITEMCMD_LOOP), pastTable, Hp(CALCOP_SET, 6)},
       0,
       6,
       STAGEEND_NONE},
      {"an empty list", {}, 0, kHp, STAGEEND_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->m_nHp = kHp;
    scene.Outcome().m_nStageEnd = STAGEEND_NONE;
    EXPECT_EQ(hero->RunCmdList(c.cmds), c.result);
    EXPECT_EQ(hero->m_nHp, c.hp);
    EXPECT_EQ(scene.Outcome().m_nStageEnd, c.stageEnd);
  }
  // A hero without HP ends even an empty list as dead.
  hero->m_nHp = 0;
  EXPECT_EQ(hero->RunCmdList({}), 2);
}

TEST_F(ItemCmdTest, ChangeFlowAddsReplacesAndRemovesByFlowId) {
  struct Case {
    int mode, id;
    std::vector<int> want;
  } cases[] = {
      {0, 0, {1, 2, 1, 5, 6}},  // added after the hero's flows
      {1, 2, {1, 5, 6, 1}},     // in the place of the removed one
      {1, 1, {5, 6, 2}},        // every flow of the ID removed, the new ones at the first's place
      {1, 0, {5, 6}},           // ID 0 replaces all
      {1, 9, {1, 2, 1, 5, 6}},  // none removed: added at the end
      {2, 1, {2}},
      {2, 0, {}},
      {2, 257, {2}},      // the ID is a signed byte
      {3, 1, {1, 2, 1}},  // no such mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.id);
    SetFlows({1, 2, 1});
    EXPECT_EQ(hero->RunCmdList({ChangeFlow(c.mode, c.id, {5, 6})}), 0);
    EXPECT_EQ(FlowIds(), c.want);
    EXPECT_TRUE(hero->m_vecPendingCmd.empty());
  }
}

TEST_F(ItemCmdTest, AChangeFromTheHerosOwnFlowWaitsForItsUpdate) {
  g_CommonPalette.m_vecItem.resize(2);
  g_CommonPalette.m_vecItem[1].m_vecCmd = {ChangeFlow(1, 0, {5})};
  cFlowCmd get = Command(CMDNUM_FLOW, CMD_GET_ITEM, {{0, 0}, {1, 1}});
  get.m_bInstant = 1;
  cFlow flow;
  flow.m_cFlowId = 1;
  flow.m_cTrigger = TRIGGER_ALWAYS;
  flow.m_vecCmd = {get};
  hero->SetFlowList({flow}, 0, -1);
  hero->RunFlowByTriggerDefault(TRIGGER_ALWAYS);

  scene.Flows().StepFlows(*hero, 0, false);
  EXPECT_EQ(FlowIds(), std::vector<int>{1}) << "the running flow stays while it runs";
  ASSERT_EQ(hero->m_vecPendingCmd.size(), 1u);
  EXPECT_EQ(hero->m_vecPendingCmd[0].m_vecFlow.size(), 1u) << "a copy with its flows";

  hero->Update(0);
  EXPECT_EQ(FlowIds(), std::vector<int>{5});
  EXPECT_TRUE(hero->m_vecPendingCmd.empty());
}

TEST_F(ItemCmdTest, GetItemRunsTheNamedItemOnTheHeroWhoeverRunsIt) {
  g_CommonPalette.m_vecItem.resize(3);
  g_CommonPalette.m_vecItem[1].m_vecCmd = {Hp(CALCOP_SET, 7)};
  g_CommonPalette.m_vecItem[2].m_vecCmd = {Item(ITEMCMD_STAGE_CLEAR)};
  hero->StageData().m_Palette.m_vecItem.resize(2);
  hero->StageData().m_Palette.m_vecItem[1].m_vecCmd = {Hp(CALCOP_SET, 0)};
  cChara& runner = AddChara(2, 600, 400);
  struct Case {
    int palette, index, hp, before, stageEnd;
  } cases[] = {
      {0, 1, 7, STAGEEND_NONE, STAGEEND_NONE},   {0, 2, kHp, STAGEEND_NONE, STAGEEND_CLEAR},
      {1, 1, 0, STAGEEND_NONE, STAGEEND_DEAD},   {0, 3, kHp, STAGEEND_NONE, STAGEEND_NONE},  // past the list
      {2, 1, kHp, STAGEEND_NONE, STAGEEND_NONE},                                             // no such palette
      {0, 1, 7, STAGEEND_CLEAR, STAGEEND_CLEAR},  // an item that ends nothing keeps the stage's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.palette << " " << c.index);
    hero->m_nHp = kHp;
    scene.Outcome().m_nStageEnd = c.before;
    const cFlowCmd cmd = Command(CMDNUM_FLOW, CMD_GET_ITEM, {{0, c.palette}, {1, c.index}});
    cCmdRun run;
    run.m_pCmd = &cmd;
    ExecCmd(cFlowContext{scene, runner, nullptr, run});
    EXPECT_EQ(hero->m_nHp, c.hp);
    EXPECT_EQ(runner.m_nHp, def.m_nMaxHp) << "never the runner";
    EXPECT_EQ(scene.Outcome().m_nStageEnd, c.stageEnd);
  }
}

TEST_F(ItemCmdTest, ItemFormsOfTheCharacterCommandsActOnTheTaker) {
  cFlowCmd dash = Item(ITEMCMD_WARP);
  CreateEdMove(dash.m_pEdMove);
  dash.m_pEdMove->m_cMoveOption1 = DIR_RIGHT;
  dash.m_pEdMove->m_sDistance = 3;
  const cFlowCmd self = Item(ITEMCMD_SET_TARGET, {{0, 2}, {1, 1}});  // target 3 := itself
  const cFlowCmd look = Item(ITEMCMD_CHANGE_GRAPHIC, {{1, 9}});
  const double x = hero->m_dX;
  EXPECT_EQ(hero->RunCmdList({dash, self, look}), 0);
  EXPECT_EQ(hero->m_dX, x + 48);
  EXPECT_EQ(hero->m_vecTarget.at(2), hero);
  EXPECT_EQ(hero->m_nGraphic, 9);
}

TEST_F(ItemCmdTest, ItemsObtainingItemsStopAtTheDepthLoggedOnce) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  // Item 1 raises the HP by 1 and obtains itself twice: without a bound it never ends, and the
  // calls double with every level.
  g_CommonPalette.m_vecItem.resize(2);
  g_CommonPalette.m_vecItem[1].m_vecCmd = {Hp(CALCOP_ADD, 1), GetItem(1), GetItem(1)};
  const std::vector<cFlowCmd> list = {GetItem(1), Hp(CALCOP_ADD, 1000)};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    hero->m_nHp = kHp;
    EXPECT_EQ(hero->RunCmdList(list), 0);
    EXPECT_EQ(hero->m_nHp, kHp + cPlayer::kMaxItemListDepth - 1) << "one level per list, the chain's rest skipped";
    const std::string log = ScratchDir::Read("Report_Game.txt");
    std::size_t count = 0;
    for (std::size_t at = log.find("err Item commands"); at != std::string::npos;
         at = log.find("err Item commands", at + 1))
      ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(round)) << log;
  }
}

}  // namespace
}  // namespace itemcmdtest

namespace itemcmdtest {
namespace {

// The hero's pending arrangements change the next item command as it runs, not the item's list,
// which stays as the palette holds it; the arrangement kind itself does not take them.
TEST_F(ItemCmdTest, TheHerosArrangementsChangeTheNextItemCommandsRunOnly) {
  constexpr int kConstIndex = 1;  // "定数" among a status operation's arrangeable parameters
  cArrange toVar0;
  toVar0.m_nParam[0] = ITEMCMD_STATUS_OPERATION + ITEMCMD_TYPE_OFFSET;
  toVar0.m_nParam[1] = kConstIndex;
  toVar0.m_nParam[2] = CALCOP_SET;
  toVar0.m_nParam[3] = 2;  // the hero's own variable
  toVar0.m_nParam[4] = 0;
  hero->m_vecVar.assign(1, 40);
  const std::vector<cFlowCmd> list = {Item(ITEMCMD_ARRANGE), Hp(CALCOP_SET, 3), Hp(CALCOP_ADD, 4)};
  hero->m_lstArrange = {toVar0};
  EXPECT_EQ(hero->RunCmdList(list), 0);
  EXPECT_EQ(hero->m_nHp, 44) << "set to the variable's 40, then 4 added as listed";
  EXPECT_TRUE(hero->m_lstArrange.empty());
  EXPECT_EQ(list[1].m_vecParam[SOP_CONST], 3) << "the list as the item holds it";
}

}  // namespace
}  // namespace itemcmdtest

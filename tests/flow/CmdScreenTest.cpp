// "画面エフェクトの実行" and "画面の色を変更" through the player's command table and the item command table.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/records/Database.h"
#include "flow/CmdHandlers.h"
#include "flow/CmdTable.h"
#include "flow/FlowInterpreter.h"
#include "stage/PlaceStage.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/chara/FlowRun.h"
#include "support/EffectTables.h"

namespace cmdscreentest {
namespace {

// Parameter 2 is the 100 that a reversed run is expected to start from in the test below.
cScrEffectData ScreenEntry(int kind) {
  cScrEffectData r;
  r.m_nKind = kind;
  r.m_nParam[0] = 10;
  r.m_nParam[2] = 100;
  return r;
}

// Runs the same two screen commands by both routes a command can take, as a step of a flow and as
// the use of an item, and reads the result from the scene's screen state.
class CmdScreenTest : public placetest::PlaceStage {
 protected:
  void SetUp() override {
    PlaceStage::SetUp();
    hero = &AddHero(400, 400);
    g_Database.m_vecScrEffect = {ScreenEntry(0), ScreenEntry(9), ScreenEntry(13)};
    // Has to follow the filling of the list, since the run-time tables are prepared from the
    // database's entries.
    PrepareDatabaseTables();
  }
  void TearDown() override { ForgetEffectTables(); }
  // The command run as a flow's (numbering CMDNUM_FLOW) or as an item's.
  void Run(int numbering, int type, std::vector<std::int32_t> params) {
    cFlowCmd cmd;
    // The type is a number within its numbering, so both fields have to be set together; the two
    // tables have their own constants for the same command.
    cmd.m_cNumbering = static_cast<std::int8_t>(numbering);
    cmd.m_cType = static_cast<std::int8_t>(type);
    cmd.m_vecParam = std::move(params);
    // An item's command goes through the interpreter and needs no run record, while a flow's
    // command is executed with a context that carries one.
    if (numbering == CMDNUM_ITEM) {
      PlayerFlows().RunItemCmd(*hero, cmd);
      return;
    }
    cCmdRun run;
    run.m_pCmd = &cmd;
    PlayerCmdTable().Exec(cFlowContext{scene, *hero, nullptr, run});
  }
  cPlayer* hero = nullptr;
};

TEST_F(CmdScreenTest, BothTablesStartScreenEffectsAndChangeTheScreenColour) {
  struct Case {
    int numbering, effectType, colourType;
  } cases[] = {
      {CMDNUM_FLOW, CMD_PLAY_SCREEN_EFFECT, CMD_CHANGE_SCREEN_COLOR},
      {CMDNUM_ITEM, ITEMCMD_PLAY_SCREEN_EFFECT, ITEMCMD_CHANGE_SCREEN_COLOR},
  };
  for (const Case& c : cases) {
    // Both passes expect the same values, so without the reset the item pass could succeed on what
    // the flow pass left behind.
    scene.ResetScreenEffects();
    // Entry 2 is the last of the three set up, played with run mode 1 and looping.
    Run(c.numbering, c.effectType, {2, 1, 1});
    EXPECT_EQ(scene.Screen().m_ScrEffect.m_sIndex, 2) << c.numbering;
    EXPECT_EQ(scene.Screen().m_ScrEffect.m_nRunMode, 1) << c.numbering;
    EXPECT_EQ(scene.Screen().m_ScrEffect.m_bLoop, 1) << c.numbering;
    EXPECT_DOUBLE_EQ(scene.Screen().m_ScrEffect.m_dValue, 100.0) << "reversed: from the end";
    // Another effect replaces the running one; effect 0 stops it.
    Run(c.numbering, c.effectType, {1, 0, 0});
    EXPECT_EQ(scene.Screen().m_ScrEffect.m_sIndex, 1) << c.numbering;
    Run(c.numbering, c.effectType, {0, 0, 0});
    EXPECT_EQ(scene.Screen().m_ScrEffect.m_sIndex, 0) << c.numbering;

    // The parameters come back unchanged except for the time: the 5 is stored as 30, six frames
    // for each tenth of a second.
    Run(c.numbering, c.colourType, {10, 20, 30, 40, 0, 5, 1, 3});
    const cScreenColor& colour = scene.Screen().m_ScreenColor;
    EXPECT_EQ(colour.m_bActive, 1) << c.numbering;
    EXPECT_EQ((std::vector<int>{colour.m_cRed, colour.m_cGreen, colour.m_cBlue, colour.m_nPercent, colour.m_nTime,
                                colour.m_nOption, colour.m_nRepeat}),
              (std::vector<int>{10, 20, 30, 40, 30, 1, 3}))
        << c.numbering;
  }
}

}  // namespace
}  // namespace cmdscreentest

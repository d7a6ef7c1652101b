// "ステージクリア": where the play goes next (following, by number, by path, the world's end), the
// world-map position cut to the map, the next stage's start position and facing; the stage ends
// as cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/records/WorldMapData.h"
#include "data/user/SaveData.h"
#include "flow/PairStage.h"
#include "flow/commands/CmdStageClear.h"
#include "platform/SjisLiteral.h"
#include "support/PlaySessionReset.h"
#include "support/ShownBoxes.h"

namespace stagecleartest {
namespace {

// Runs the stage-clear command on a small prepared stage and checks what it leaves behind: the
// outcome held by the scene, and the map position and start request held in the session's play
// data. The fixture keeps one command with nine zeroed parameters; a test overwrites those it
// needs, calls Run and reads both places. Outcome and play data carry over from one Run to the
// next inside a test, so fields are preset wherever an untouched value could pass for a written
// one.
constexpr int kLeft = 0, kRight = 1;

class CmdStageClearTest : public pairtest::PairStage {
 protected:
  void SetUp() override {
    PairStage::SetUp();
    // The world map is a global, so it is saved here and put back in TearDown; otherwise the 20 by
    // 15 size would leak into later tests.
    m_SavedMap = g_WorldMap;
    g_WorldMap.m_nWidth = 20;
    g_WorldMap.m_nHeight = 15;
    // Stage 4 is the base of the expected numbers: the following stage is 4 + 1 = 5, and a choice
    // by path keeps 4.
    GameSession().m_PlayData.m_nStageNo = 4;
    cmd.m_cType = CMD_STAGE_CLEAR;
    cmd.m_vecParam.assign(9, 0);
  }
  void TearDown() override {
    g_WorldMap = m_SavedMap;
    PairStage::TearDown();
  }
  void Run() {
    cCmdRun run;
    run.m_pCmd = &cmd;
    CmdStageClear(cFlowContext{scene, *self, nullptr, run});
  }
  cFlowCmd cmd;

 private:
  cWorldMapData m_SavedMap;
};

TEST_F(CmdStageClearTest, NamesTheNextStageAndEndsTheStageCleared) {
  struct Case {
    int next, number;
    const char* path;
    int wantNo;
    const char* wantPath;
  } cases[] = {
      {0, 9, "", 5, ""},                                            // the following stage
      {1, 9, "", 9, ""},                                            // by number
      {2, 9, "data\\stg4\\Castle.stg4", 4, "data\\stg4\\Castle."},  // by path: base name and point
      {3, 9, "", 0, ""},                                            // the world's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    scene.Outcome().m_nStageEnd = STAGEEND_NONE;
    // -1 and "stale" match no expected result, so a case passes only if the command writes both
    // fields, including an emptied path when the choice goes by number.
    scene.Outcome().m_nNextStageNo = -1;
    scene.Outcome().m_strNextStage = "stale";
    cmd.m_vecParam[0] = c.next;
    cmd.m_vecParam[1] = c.number;
    cmd.m_strText = c.path;
    Run();
    EXPECT_EQ(scene.Outcome().m_nNextStageNo, c.wantNo);
    EXPECT_EQ(scene.Outcome().m_strNextStage, c.wantPath);
    EXPECT_EQ(scene.Outcome().m_nStageEnd, STAGEEND_CLEAR);
  }
  // Another choice names nothing.
  scene.Outcome().m_nNextStageNo = 7;
  // The path is already empty from the last case, so it is the preset 7 that shows an unknown
  // choice leaving the number alone.
  cmd.m_vecParam[0] = 8;
  Run();
  EXPECT_EQ(scene.Outcome().m_nNextStageNo, 7);
  EXPECT_EQ(scene.Outcome().m_strNextStage, "");
}

TEST_F(CmdStageClearTest, ByPathWithoutAPathShowsTheErrorAndStillEnds) {
  std::vector<std::string> boxes;
  ShownBoxes answer(boxes);
  cmd.m_vecParam[0] = 2;
  cmd.m_strText.clear();
  Run();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("ステージファイル  が不正です。"), std::string::npos) << boxes[0];
  EXPECT_EQ(scene.Outcome().m_nNextStageNo, 4);
  EXPECT_EQ(scene.Outcome().m_strNextStage, "");
  EXPECT_EQ(scene.Outcome().m_nStageEnd, STAGEEND_CLEAR);
}

TEST_F(CmdStageClearTest, SetsTheMapPositionWithinTheMapAndTheNextStart) {
  GameSession().m_PlayData.m_nMapValue1 = 1;
  // Parameter 2 switches the map position on, with 100 and 3 as X and Y; parameter 5 switches the
  // start request on, with 12, 7 and facing 1. X ends at 20 - 1 = 19, while Y 3 already lies
  // inside the height of 15.
  cmd.m_vecParam = {0, 0, 1, 100, 3, 1, 12, 7, 1};
  Run();
  EXPECT_EQ(GameSession().m_PlayData.m_nMapX, 19) << "cut to the 20-wide map";
  EXPECT_EQ(GameSession().m_PlayData.m_nMapY, 3);
  EXPECT_EQ(GameSession().m_PlayData.m_nMapValue1, 0);
  EXPECT_EQ(GameSession().m_PlayData.m_bClearJump, 1);
  EXPECT_EQ(GameSession().m_PlayData.m_nClearJumpA, 12);
  EXPECT_EQ(GameSession().m_PlayData.m_nClearJumpB, 7);
  EXPECT_EQ(GameSession().m_PlayData.m_nClearJumpC, kRight);

  // Facing 2 keeps the hero's facing at the clear; no start position clears the request.
  AddHero(100, 100).m_nDir = kLeft;
  cmd.m_vecParam[8] = 2;
  Run();
  EXPECT_EQ(GameSession().m_PlayData.m_nClearJumpC, kLeft);
  GameSession().m_PlayData.m_nMapX = 2;
  // Parameters 3 and 4 still hold 100 and 3, so a map X that stays 2 proves the switch is obeyed.
  cmd.m_vecParam[2] = cmd.m_vecParam[5] = 0;
  Run();
  EXPECT_EQ(GameSession().m_PlayData.m_bClearJump, 0);
  EXPECT_EQ(GameSession().m_PlayData.m_nMapX, 2) << "the map position is kept";
}

}  // namespace
}  // namespace stagecleartest

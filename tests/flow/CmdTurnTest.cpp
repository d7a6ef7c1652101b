// "向き変更": only a character with fixed facing turns; left, right, toward or away from a target,
// toward or away from the side a block last stopped it on; once a tenth of a second with its sound.
#include <gtest/gtest.h>

#include "data/flows/CmdType.h"
#include "flow/MoveStage.h"
#include "flow/commands/CmdShot.h"
#include "stage/objects/chara/Targets.h"
#include "support/SoundLog.h"

namespace {

constexpr int kLeft = 0, kRight = 1;
constexpr int kTurnSound = 3;

class CmdTurnTest : public movetest::MoveStage {
 protected:
  void SetUp() override {
    MoveStage::SetUp();
    cmd.m_cType = CMD_TURN;
    cmd.m_sSound = kTurnSound;
    cmd.m_vecParam = {0};
    me = &Walker(400, 200, 1);
    me->m_CharaData.m_bFixedFacing = 1;
    me->m_nWidth = 32;
  }
  // The facing after one acting step of turn kind `kind`, starting from `from`.
  int Turn(int kind, int from) {
    cmd.m_vecParam = {kind};
    run.m_nTick = 0;
    me->m_nDir = from;
    CmdTurn(cFlowContext{scene, *me, nullptr, run});
    return me->m_nDir;
  }
  cChara* me = nullptr;
  SoundLog sounds;
};

TEST_F(CmdTurnTest, KindsByTargetsAndTheLastBlockSide) {
  cChara& rightOfMe = Walker(500, 200, 2);  // target 1
  cChara& level = Walker(400, 200, 3);      // target 3: same centre
  rightOfMe.m_nWidth = level.m_nWidth = 32;
  SetTarget(*me, 0, &rightOfMe, 0);
  SetTarget(*me, 2, &level, 0);
  struct Case {
    int kind, from, lastBlockSide, expected;
  };
  const Case cases[] = {
      {0, kRight, -1, kLeft}, {1, kLeft, -1, kRight},   {2, kLeft, -1, kRight},  // toward target 1, right of me
      {3, kRight, -1, kLeft},                                                    // away from it
      {6, kRight, -1, kLeft},                           // toward target 3 at the same centre: not right, so left
      {7, kLeft, -1, kRight},                           // away from it
      {4, kLeft, -1, kLeft},  {5, kRight, -1, kRight},  // no target 2: unchanged
      {10, kRight, 0, kLeft}, {10, kLeft, 1, kRight},   {11, kLeft, 0, kRight},
      {11, kRight, 1, kLeft}, {10, kRight, -1, kRight}, {11, kLeft, -1, kLeft},  // no block yet: unchanged
      {12, kLeft, 0, kLeft},  {-1, kRight, 0, kRight},
  };
  for (const Case& c : cases) {
    me->m_nLastBlockSide = c.lastBlockSide;
    EXPECT_EQ(Turn(c.kind, c.from), c.expected) << "kind " << c.kind << " from " << c.from;
  }
}

TEST_F(CmdTurnTest, AnUnfixedFacingNeitherTurnsNorSoundsNorCounts) {
  me->m_CharaData.m_bFixedFacing = 0;
  EXPECT_EQ(Turn(1, kLeft), kLeft);
  EXPECT_TRUE(SoundLog::Played().empty());
  EXPECT_EQ(run.m_nTick, 0);
}

TEST_F(CmdTurnTest, ActsOnceATenthWithItsSound) {
  Data().SetHitLevel(2);  // two logic steps a frame: a tenth is 12 steps
  cmd.m_vecParam = {1};
  run.m_nTick = 0;
  int turns = 0;
  for (int step = 0; step < 30; ++step) {
    me->m_nDir = kLeft;
    CmdTurn(cFlowContext{scene, *me, nullptr, run});
    turns += me->m_nDir == kRight;
  }
  EXPECT_EQ(turns, 3) << "steps 0, 12 and 24";
  EXPECT_EQ(SoundLog::Count(kTurnSound + 16), 3) << "the project's sounds follow the system's 16";
}

}  // namespace

// The sample game's common palette, as make-sample writes it, loads with its inherited groups and intact references, and its characters' flows hold what their play needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "PaletteTestEnv.h"
#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/flows/FlowEnums.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "support/SampleProject.h"
#include "support/WorkDir.h"

namespace {

using PaletteSampleTest = PaletteEnv;

template <class T>
void ExpectReferencesInside(const std::vector<T>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    if (list[i].m_cPaletteKind == PALKIND_COMMON) {
      EXPECT_LT(list[i].m_sPaletteIndex, static_cast<int>(list.size()));
    }
    EXPECT_EQ(list[i].m_vecInherit, std::vector<std::uint8_t>(list[i].m_vecInherit.size(), 0));
  }
}

TEST_F(PaletteSampleTest, TheSamplePaletteLoadsAsStartUpReadsIt) {
  ScopedWorkDir dir;
  ASSERT_TRUE(LoadSampleProject());

  const cPaletteData& p = g_CommonPalette;
  ASSERT_EQ(p.m_vecBlock.size(), 8u);
  ASSERT_EQ(p.m_vecChara.size(), 9u);
  ASSERT_EQ(p.m_vecItem.size(), 3u);
  ExpectReferencesInside(p.m_vecBlock);
  ExpectReferencesInside(p.m_vecChara);
  ExpectReferencesInside(p.m_vecItem);

  // The hidden brick took the brick's graphic and collision.
  EXPECT_EQ(p.m_vecBlock[6].m_sGraphic, p.m_vecBlock[2].m_sGraphic);
  EXPECT_EQ(p.m_vecBlock[6].m_cHit, BLOCKHIT_SOLID);
  EXPECT_EQ(p.m_vecBlock[6].m_bHidden, 1);
  // The question block yields the star.
  EXPECT_EQ(GetPaletteItem(p.m_vecBlock[5].m_cItemKind, p.m_vecBlock[5].m_sItemIndex), &p.m_vecItem[1]);

  // One hero, player-operated, with its three key flows, the two of its jump attack, its shot
  // and sword keys, its special move, the red flash when hurt and its dash; the others are
  // computer-operated.
  const cCharaData& hero = p.m_vecChara[1];
  EXPECT_EQ(hero.m_cOperatedBy, 0);
  EXPECT_NE(hero.m_sGraphic, 0);
  ASSERT_EQ(hero.m_vecFlow.size(), 10u);
  EXPECT_EQ(hero.m_vecFlow[8].m_cTrigger, TRIGGER_DAMAGED);
  EXPECT_EQ(hero.m_vecFlow[8].m_vecCmd.at(0).m_cType, CMD_CHANGE_SCREEN_COLOR);
  EXPECT_EQ(hero.m_vecFlow[9].m_vecCmd.at(0).m_cType, CMD_WARP);
  for (std::size_t i = 2; i < p.m_vecChara.size(); ++i) EXPECT_EQ(p.m_vecChara[i].m_cOperatedBy, 1) << i;
  // The tough walker moves as the walker does but keeps its own HP and score.
  const cCharaData& walker = p.m_vecChara[2];
  const cCharaData& tough = p.m_vecChara[4];
  ASSERT_EQ(tough.m_vecFlow.size(), walker.m_vecFlow.size());
  for (std::size_t f = 0; f < walker.m_vecFlow.size(); ++f)
    EXPECT_EQ(tough.m_vecFlow[f].m_vecCmd.at(0).m_cType, walker.m_vecFlow[f].m_vecCmd.at(0).m_cType) << f;
  EXPECT_EQ(tough.m_sAnimeSet, walker.m_sAnimeSet);
  EXPECT_GT(tough.m_nMaxHp, walker.m_nMaxHp);
  EXPECT_GT(tough.m_nScore, walker.m_nScore);
  // Database indexes survived the checks against the sample database.
  EXPECT_NE(hero.m_sAppearEffect, 0);
  EXPECT_NE(p.m_vecItem[1].m_sPickUpSound, 0);
  for (std::size_t i = 1; i < p.m_vecItem.size(); ++i) EXPECT_EQ(p.m_vecItem[i].m_vecCmd.size(), 1u) << i;
}

// The sample's characters and what their flows must say for them to play as meant.
enum { HERO = 1, WALKER = 2, FLYER = 3, CHASER = 5, HOPPER = 6, SHOOTER = 7 };
constexpr int kButton1Line = 11;  // after the ten direction lines and the no-button line
constexpr int kButton2Line = 12, kButton3Line = 13, kButton4Line = 14;

const cFlow* FlowWithTrigger(const cCharaData& c, int trigger) {
  for (const cFlow& f : c.m_vecFlow)
    if (f.m_cTrigger == trigger && f.m_vecKeyCond.empty()) return &f;
  return nullptr;
}

// The hero's flow started by holding any of its lines, `line` among them, when exactly one is.
const cFlow* KeyFlowOn(const cCharaData& hero, int line) {
  const cFlow* found = nullptr;
  for (const cFlow& f : hero.m_vecFlow)
    if (f.m_vecKeyCond.size() == 1 && f.m_vecKeyCond[0].m_cMatchMode == KEYJOIN_ANY &&
        f.m_vecKeyCond[0].m_vecKeyState.at(static_cast<std::size_t>(line)) == 1) {
      if (found) return nullptr;
      found = &f;
    }
  return found;
}

TEST_F(PaletteSampleTest, TheHerosKeysWalkBothWaysWhileHeldAndButton1JumpsByItsHold) {
  ScopedWorkDir dir;
  ASSERT_TRUE(LoadSampleProject());
  const cCharaData& hero = g_CommonPalette.m_vecChara[HERO];
  struct Walk {
    int line;
    int dir;
  };
  // Each side's plain and diagonal lines walk that way: a move toward an absolute side faces it.
  for (const Walk& w : {Walk{1, DIR_LEFT}, Walk{5, DIR_LEFT}, Walk{6, DIR_LEFT}, Walk{2, DIR_RIGHT}, Walk{7, DIR_RIGHT},
                        Walk{8, DIR_RIGHT}}) {
    SCOPED_TRACE(w.line);
    const cFlow* flow = KeyFlowOn(hero, w.line);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->m_cTrigger, TRIGGER_ALWAYS);
    EXPECT_EQ(flow->m_bKeyContinuous, 1) << "it walks while held, not once a press";
    EXPECT_EQ(flow->m_vecKeyCond[0].m_cMatchMode, KEYJOIN_ANY);
    ASSERT_EQ(flow->m_vecCmd.size(), 1u);
    const cFlowCmd& move = flow->m_vecCmd[0];
    EXPECT_EQ(move.m_cType, CMD_MOVE_STRAIGHT);
    ASSERT_TRUE(move.m_pEdMove);
    EXPECT_EQ(move.m_pEdMove->m_cMoveMode, 0);
    EXPECT_EQ(move.m_pEdMove->m_cMoveOption1, w.dir);
    EXPECT_EQ(move.m_pEdMove->m_sAngle, 0) << "an angle would turn the move away from the facing";
    EXPECT_GT(move.m_pEdMove->m_sMoveValue1, 0);
    EXPECT_GT(move.m_sUseTime, 0) << "a use time of 0 moves one step a frame";
  }
  EXPECT_EQ(KeyFlowOn(hero, 10), nullptr) << "line 10 is the no-button line";
  const cFlow* jump = KeyFlowOn(hero, kButton1Line);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->m_bKeyContinuous, 0) << "one jump a press";
  ASSERT_EQ(jump->m_vecCmd.size(), 1u);
  const cFlowCmd& cmd = jump->m_vecCmd[0];
  EXPECT_EQ(cmd.m_cType, CMD_JUMP);
  EXPECT_EQ(cmd.m_vecParam.at(0), 1) << "the height follows the hold";
  EXPECT_GE(cmd.m_vecParam.at(2), 6) << "at least three blocks, in half blocks";
  EXPECT_LE(cmd.m_vecParam.at(2), 8);
}

// The flow's one start condition is "ステータス条件3" "ブロックに乗っている" on the hero itself.
void ExpectStandingCondition(const cFlow& flow, int inverted) {
  ASSERT_EQ(flow.m_vecCond.size(), 1u);
  const cCond& cond = flow.m_vecCond[0];
  EXPECT_EQ(cond.m_cKind, COND_STATUS3);
  EXPECT_EQ(cond.m_cLeftSubject, SUBJ_SELF);
  EXPECT_EQ(cond.m_cLeftStatus, 2);
  EXPECT_EQ(cond.m_cCompare, inverted);
}

// Commands "ステータスの操作2" "無敵" := on, then "ステータスの操作" body power := power.
void ExpectArming(const cFlow& flow, int on, int power) {
  ASSERT_EQ(flow.m_vecCmd.size(), 2u);
  const cFlowCmd& flag = flow.m_vecCmd[0];
  EXPECT_EQ(flag.m_cType, CMD_STATUS_OPERATION2);
  EXPECT_EQ(flag.m_vecParam.at(0), SUBJ_SELF);
  EXPECT_EQ(flag.m_vecParam.at(1), 4);
  EXPECT_EQ(flag.m_vecParam.at(2), on);
  const cFlowCmd& op = flow.m_vecCmd[1];
  EXPECT_EQ(op.m_cType, CMD_STATUS_OPERATION);
  EXPECT_EQ(op.m_vecParam.at(3), SUBJ_SELF);
  EXPECT_EQ(op.m_vecParam.at(4), STATUS_BODY_POWER);
  EXPECT_EQ(op.m_vecParam.at(5), CALCOP_SET);
  EXPECT_EQ(op.m_vecParam.at(6), OPERAND_CONST);
  EXPECT_EQ(op.m_vecParam.at(7), power);
  EXPECT_TRUE(flag.m_bInstant && op.m_bInstant) << "both take effect in the step the flow starts";
}

TEST_F(PaletteSampleTest, Button2InTheAirArmsTheHeroUntilItStands) {
  ScopedWorkDir dir;
  ASSERT_TRUE(LoadSampleProject());
  const cCharaData& hero = g_CommonPalette.m_vecChara[HERO];
  const cFlow* attack = KeyFlowOn(hero, kButton2Line);
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->m_bKeyContinuous, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectStandingCondition(*attack, 1));
  ASSERT_NO_FATAL_FAILURE(ExpectArming(*attack, 1, 3));
  const cFlow* calm = FlowWithTrigger(hero, TRIGGER_ALWAYS);
  ASSERT_NE(calm, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectStandingCondition(*calm, 0));
  ASSERT_NO_FATAL_FAILURE(ExpectArming(*calm, 0, 0));
}

TEST_F(PaletteSampleTest, Button3ShootsAheadButton4SwingsTheSwordAndTheShooterFiresAnAimedFan) {
  ScopedWorkDir dir;
  ASSERT_TRUE(LoadSampleProject());
  const cCharaData& hero = g_CommonPalette.m_vecChara[HERO];
  const cFlow* shoot = KeyFlowOn(hero, kButton3Line);
  ASSERT_NE(shoot, nullptr);
  EXPECT_EQ(shoot->m_bKeyContinuous, 0) << "one shot a press";
  ASSERT_EQ(shoot->m_vecCmd.size(), 1u);
  ASSERT_TRUE(shoot->m_vecCmd[0].m_pEdShot);
  const cEdShot& shot = *shoot->m_vecCmd[0].m_pEdShot;
  EXPECT_EQ(shoot->m_vecCmd[0].m_cType, CMD_SHOT);
  EXPECT_EQ(shot.m_cFormation, 0) << "直進A";
  EXPECT_EQ(shot.m_cDirKind, 0) << "ahead";
  EXPECT_EQ(shot.m_cShotNum, 1);
  EXPECT_GT(shot.m_sSpeed, 0);
  EXPECT_GT(shot.m_nPower, 0);
  EXPECT_EQ(shot.m_bGroupOfShooter, 1);

  const cFlow* swing = KeyFlowOn(hero, kButton4Line);
  ASSERT_NE(swing, nullptr);
  ASSERT_EQ(swing->m_vecCmd.size(), 1u);
  EXPECT_EQ(swing->m_vecCmd[0].m_cType, CMD_SWORD);
  ASSERT_TRUE(swing->m_vecCmd[0].m_pEdShot);
  EXPECT_LT(static_cast<std::size_t>(swing->m_vecCmd[0].m_pEdShot->m_cMoveKind), g_Database.m_vecSwordType.size());
  EXPECT_GT(swing->m_vecCmd[0].m_sUseTime, 0) << "the sword's steps give the swing its time";
  EXPECT_EQ(swing->m_vecCmd[0].m_pEdShot->m_bThroughBlocks, 1) << "the floor must not end the swing";

  const cCharaData& shooter = g_CommonPalette.m_vecChara[SHOOTER];
  const cFlow* fire = FlowWithTrigger(shooter, TRIGGER_ALWAYS);
  ASSERT_NE(fire, nullptr);
  ASSERT_EQ(fire->m_vecCmd.size(), 5u);
  EXPECT_EQ(fire->m_vecCmd[0].m_cType, CMD_SET_TARGET);
  EXPECT_EQ(fire->m_vecCmd[0].m_vecParam, (std::vector<std::int32_t>(16, 0))) << "target 1 := the hero";
  EXPECT_EQ(fire->m_vecCmd[0].m_bInstant, 1) << "no step of its own";
  EXPECT_EQ(fire->m_vecCmd[1].m_cType, CMD_WAIT);
  EXPECT_EQ(fire->m_vecCmd[1].m_sUseTime, 20) << "every two seconds";
  // Each volley's speed from v1, which grows by 10 before it and starts again from 10 past 40.
  EXPECT_EQ(fire->m_vecCmd[2].m_cType, CMD_EXEC_CODE);
  EXPECT_EQ(fire->m_vecCmd[2].m_strText, "my.v1 = my.v1 % 40 + 10");
  EXPECT_EQ(fire->m_vecCmd[3].m_cType, CMD_ARRANGE);
  EXPECT_EQ(fire->m_vecCmd[3].m_vecParam, (std::vector<std::int32_t>{CMD_SHOT, 19, CALCOP_SET, 2, 1})) << "速度 := v1";
  ASSERT_TRUE(fire->m_vecCmd[4].m_pEdShot);
  const cEdShot& fan = *fire->m_vecCmd[4].m_pEdShot;
  EXPECT_EQ(fire->m_vecCmd[4].m_cType, CMD_SHOT);
  EXPECT_EQ(fan.m_cFormation, 2) << "拡散";
  EXPECT_EQ(fan.m_cShotNum, 3);
  EXPECT_EQ(fan.m_cMoveKind, 3) << "ターゲットを狙う";
  EXPECT_EQ(fan.m_cMoveTargetSlot, 0) << "target 1, the hero";
  EXPECT_GT(fan.m_sMoveParam[0], 0) << "it turns once it is away from the shooter";
}

TEST_F(PaletteSampleTest, TheEnemiesWalkTurnFlyChaseAndHop) {
  ScopedWorkDir dir;
  ASSERT_TRUE(LoadSampleProject());
  const auto& charas = g_CommonPalette.m_vecChara;
  // The walker and the hopper walk on their own and face away from a block they run into.
  for (int who : {WALKER, HOPPER}) {
    SCOPED_TRACE(who);
    const cFlow* walk = FlowWithTrigger(charas[who], TRIGGER_ALWAYS);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->m_vecCmd.at(0).m_cType, CMD_MOVE_GROUND_TURN);
    EXPECT_GT(walk->m_vecCmd.at(0).m_sUseTime, 0);
    const cFlow* left = FlowWithTrigger(charas[who], TRIGGER_BLOCK_LEFT);
    const cFlow* right = FlowWithTrigger(charas[who], TRIGGER_BLOCK_RIGHT);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->m_vecCmd.at(0).m_pEdMove->m_cMoveOption1, DIR_RIGHT);
    EXPECT_EQ(right->m_vecCmd.at(0).m_pEdMove->m_cMoveOption1, DIR_LEFT);
  }
  // The flyer goes both ways, each move toward a side with no angle to turn it backwards.
  std::set<int> sides;
  for (const cFlow& f : charas[FLYER].m_vecFlow)
    for (const cFlowCmd& c : f.m_vecCmd) {
      ASSERT_TRUE(c.m_pEdMove);
      EXPECT_EQ(c.m_pEdMove->m_sAngle, 0);
      sides.insert(c.m_pEdMove->m_cMoveOption1);
    }
  EXPECT_EQ(sides, (std::set<int>{DIR_LEFT, DIR_RIGHT}));
  // The chaser homes on target 1, the hero every character gets at its set-up.
  const cFlow* chase = FlowWithTrigger(charas[CHASER], TRIGGER_ALWAYS);
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(chase->m_vecCmd.at(0).m_cType, CMD_MOVE_HOMING);
  EXPECT_EQ(chase->m_vecCmd.at(0).m_pEdMove->m_cMoveOption11, 0);
  // The hopper rests, then jumps, over and over.
  int hops = 0;
  for (const cFlow& f : charas[HOPPER].m_vecFlow) {
    if (f.m_cTrigger != TRIGGER_ALWAYS || f.m_vecCmd.size() != 2) continue;
    EXPECT_EQ(f.m_vecCmd[0].m_cType, CMD_WAIT);
    EXPECT_GT(f.m_vecCmd[0].m_sUseTime, 0);
    EXPECT_EQ(f.m_vecCmd[1].m_cType, CMD_JUMP);
    EXPECT_GT(f.m_vecCmd[1].m_vecParam.at(2), 0);
    ++hops;
  }
  EXPECT_EQ(hops, 1);
}

}  // namespace

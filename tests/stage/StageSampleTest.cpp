// The sample game as make-sample writes it: its database builds the run-time tables, every stage its world map names loads for play, the first stage starts the hero before a step and a gap, keeps time, shows its characters in many ways, holds items that score, speak and quicken the hero and ends past a crate with a lift over a pit no jump clears, the first two stages form a numbered series too, and a crowded stage off the world map loads too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/PaletteTestEnv.h"
#include "data/PlaySession.h"
#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/flows/FlowEnums.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteRef.h"
#include "data/records/WorldMapData.h"
#include "data/stage/StageLoad.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/MessageBox.h"
#include "stage/objects/RunTimeTables.h"
#include "support/PlaySessionReset.h"
#include "support/SampleGame.h"
#include "support/SampleProject.h"
#include "support/ShownBoxes.h"
#include "support/WorkDir.h"

namespace {

class StageSampleTest : public PaletteEnv {
 protected:
  void TearDown() override {
    g_WorldMap = cWorldMapData();
    PaletteEnv::TearDown();
  }

  // Writes the sample game and loads the stage at path (without its number) for play.
  static void LoadSampleStage(const char* path) {
    ASSERT_TRUE(LoadSampleProject());
    ASSERT_EQ(
        LoadStageForPlay(GameSession(), path, 1, &GameSession().m_StageDataLoaded, &GameSession().m_HeroCharaData), 1);
  }
  // The cells of the loaded stage's placed blocks that stop a walker.
  // Cells solid from the start: blocks with appear conditions come later, if at all.
  static std::set<std::pair<int, int>> SolidCells() {
    std::set<std::pair<int, int>> cells;
    for (const cBlockData& b : GameSession().m_StageData.m_vecBlock)
      if (b.m_cHit == BLOCKHIT_SOLID && b.m_vecCond.empty()) cells.emplace(b.m_sCellX, b.m_sCellY);
    return cells;
  }
  static const cCharaData& Hero() {
    return GameSession().m_StageData.m_vecChara.at(static_cast<std::size_t>(GameSession().m_StageData.FindHeroIndex()));
  }

  std::vector<std::string> m_boxes;
  ShownBoxes m_answered{m_boxes};
};

// The first stage also has a flying enemy, an enemy carrying a star, a heart twice the size and
// an enemy that keeps acting once it has been in range; its block characters, its unseen
// signpost and its unhurt firework are no enemies.
void CheckFirstStageExtras(int carriers) {
  EXPECT_EQ(carriers, 1);
  auto charas = [](auto test) {
    return std::count_if(
        GameSession().m_StageData.m_vecChara.begin(), GameSession().m_StageData.m_vecChara.end(),
        [&](const cCharaData& c) { return !c.m_bBlockChara && !c.m_bTransparent && c.m_cInvincible == 0 && test(c); });
  };
  EXPECT_EQ(charas([](const cCharaData& c) { return c.m_cOperatedBy == 1 && c.m_cFlying != 0; }), 1);
  EXPECT_EQ(charas([](const cCharaData& c) { return c.m_cActivationMode == 1; }), 1);
  EXPECT_EQ(std::count_if(GameSession().m_StageData.m_vecItem.begin(), GameSession().m_StageData.m_vecItem.end(),
                          [](const cItemData& i) { return i.m_strName == "ハート"_sj && i.m_cEnlarge == 2; }),
            1);
}

TEST_F(StageSampleTest, EveryStageOfTheWorldMapLoadsForPlay) {
  ScopedWorkDir dir;
  ASSERT_TRUE(WriteSampleGame());

  // Start-up's order: the database and its tables, the common palette, the world map.
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  PrepareDatabaseTables();
  EXPECT_EQ(g_AnimeTable.size(), g_Database.m_vecAnime.size());
  EXPECT_EQ(g_EffectAnimeTable.size(), g_Database.m_vecEffect.size());
  EXPECT_EQ(g_vecCharaEffectRev.size(), g_Database.m_vecCharaEffect.size());
  EXPECT_EQ(g_vecScrEffectFwd.size(), g_Database.m_vecScrEffect.size());
  EXPECT_GE(g_Database.m_vecBgm.size(), 2u);
  ASSERT_EQ(g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE]), 1);
  ASSERT_EQ(g_WorldMap.LoadFromFile(g_PathTable[PATH_WORLDMAP]), 1);

  int stages = 0;
  std::vector<std::int32_t> widths;
  for (const cWorldNode& node : g_WorldMap.m_vecNode)
    for (const cStageEntry& entry : node.m_vecEntry) {
      if (entry.m_nKind != STAGEENTRY_STAGE) continue;
      SCOPED_TRACE(entry.m_strStagePath);
      ++stages;
      // The entry names the stage without its number: the newest numbered file is read.
      ASSERT_EQ(LoadStageForPlay(GameSession(), entry.m_strStagePath.c_str(), 1, &GameSession().m_StageDataLoaded,
                                 &GameSession().m_HeroCharaData),
                1);
      EXPECT_EQ(GameSession().m_StageData.m_strFilePath, entry.m_strStagePath + "_912");
      EXPECT_EQ(GameSession().m_StageData.m_strText, entry.m_strStageName);
      // The stage keeps its own music: the index survived the check against the sample database.
      EXPECT_EQ(GameSession().m_StageData.m_nBgm, 1 + (stages - 1) % 2);
      EXPECT_EQ(GameSession().m_HeroCharaData.m_cOperatedBy, 0);
      EXPECT_NE(GameSession().m_HeroCharaData.m_sGraphic, 0);
      EXPECT_FALSE(GameSession().m_StageData.m_vecBlock.empty());
      EXPECT_GT(GameSession().m_StageData.m_vecChara.size(), 1u);  // the hero and enemies
      // A placement value names the placed item its character carries; -1 none, as 0 would
      // name the first placed item.
      int carriers = 0;
      for (const cCharaData& chara : GameSession().m_StageData.m_vecChara) {
        if (chara.m_nPlaceValue == -1) continue;
        ++carriers;
        ASSERT_GE(chara.m_nPlaceValue, 0);
        ASSERT_LT(static_cast<std::size_t>(chara.m_nPlaceValue), GameSession().m_StageData.m_vecItem.size());
        EXPECT_EQ(GameSession().m_StageData.m_vecItem[static_cast<std::size_t>(chara.m_nPlaceValue)].m_strName,
                  "ほし"_sj);
      }
      if (stages == 1) CheckFirstStageExtras(carriers);
      EXPECT_GE(GameSession().m_StageData.m_vecItem.size(), 2u);  // items and the goal
      EXPECT_TRUE(GameSession().m_StageDataLoaded.m_vecChara.empty());
      widths.push_back(GameSession().m_StageDataLoaded.m_nWidth);
    }
  EXPECT_EQ(stages, 3);
  EXPECT_EQ(widths, (std::vector<std::int32_t>{58, 60, 80}));
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(StageSampleTest, TheFirstStageStartsTheHeroOnTheFloorBeforeAStepAndAGap) {
  ScopedWorkDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadSampleStage("data\\stg4\\Stage1.stg4"));
  const std::set<std::pair<int, int>> solid = SolidCells();
  auto isSolid = [&](int x, int y) { return solid.count({x, y}) != 0; };

  // The hero stands in column 2 with its feet on the floor row 13 and walks right through open
  // cells into the two-brick step at column 6.
  EXPECT_EQ(Hero().m_sCellX, 2);
  EXPECT_EQ(Hero().m_sCellY, 12);
  EXPECT_TRUE(isSolid(2, 13));
  for (int x = 2; x < 6; ++x)
    for (int y = 11; y < 13; ++y) EXPECT_FALSE(isSolid(x, y)) << x << "," << y;
  int bricks = 0;
  for (const cBlockData& b : GameSession().m_StageData.m_vecBlock)
    bricks += b.m_sCellX == 6 && (b.m_sCellY == 11 || b.m_sCellY == 12) && b.m_strName == "レンガ"_sj;
  EXPECT_EQ(bricks, 2);
  EXPECT_TRUE(isSolid(6, 11));
  EXPECT_TRUE(isSolid(6, 12));
  EXPECT_FALSE(isSolid(6, 10));  // a step, not a wall: the hero can jump onto it

  // Unbroken floor up to the step; past it a gap through both ground rows to fall into.
  for (int x = 0; x <= 6; ++x) EXPECT_TRUE(isSolid(x, 13) && isSolid(x, 14)) << x;
  int gap = -1;
  for (int x = 7; x < GameSession().m_StageData.m_nWidth && gap < 0; ++x)
    if (!isSolid(x, 13) && !isSolid(x, 14)) gap = x;
  EXPECT_GT(gap, 6);
  // A brick bridges the gap once the score has reached 100, and stays.
  const auto bridge =
      std::find_if(GameSession().m_StageData.m_vecBlock.begin(), GameSession().m_StageData.m_vecBlock.end(),
                   [&](const cBlockData& b) { return b.m_sCellX == gap && b.m_sCellY == 13; });
  ASSERT_NE(bridge, GameSession().m_StageData.m_vecBlock.end());
  ASSERT_EQ(bridge->m_vecCond.size(), 1u);
  const cCond& score = bridge->m_vecCond[0];
  EXPECT_EQ(score.m_cKind, COND_STATUS);
  EXPECT_EQ(score.m_cLeftSubject, SUBJ_SYSTEM);
  EXPECT_EQ(score.m_cLeftStatus, SYSVAL_SCORE);
  EXPECT_EQ(score.m_cCompare, CMP_GE);
  EXPECT_EQ(score.m_nConst, 100);
  EXPECT_EQ(bridge->m_cCondLatch, 1);

  // The stage and start captions open play; the clear and game-over pictures close it.
  EXPECT_EQ(GameSession().m_StageData.m_bCaption1, 1);
  EXPECT_EQ(GameSession().m_StageData.m_bCaption2, 1);
  EXPECT_EQ(GameSession().m_StageData.m_bClearPicture, 1);
  EXPECT_EQ(GameSession().m_StageData.m_bGameOverPicture, 1);
}

TEST_F(StageSampleTest, TheFirstStageKeepsTimeAndItsCharactersComeAndGoInManyWays) {
  ScopedWorkDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadSampleStage("data\\stg4\\Stage1.stg4"));
  // Two minutes, the last half minute warned, with the status bar on.
  EXPECT_EQ(GameSession().m_StageData.m_bTimeLimit, 1);
  EXPECT_EQ(GameSession().m_StageData.m_nTimeLimit, 120);
  EXPECT_GT(GameSession().m_StageData.m_nTimeWarning, 0);
  EXPECT_LT(GameSession().m_StageData.m_nTimeWarning, GameSession().m_StageData.m_nTimeLimit);
  EXPECT_EQ(GameSession().m_StageData.m_bSetupSwitch, 1);

  // A giant from a dedicated picture whose cells are as large as the giant is: they are drawn
  // as they are, not stretched.
  const std::vector<cCharaData>& charas = GameSession().m_StageData.m_vecChara;
  const auto giant =
      std::find_if(charas.begin(), charas.end(), [](const cCharaData& c) { return c.m_cGraphicKind == GRAPH_OWNBMP; });
  ASSERT_NE(giant, charas.end());
  ASSERT_GT(giant->m_sGraphic, 0);
  ASSERT_LT(static_cast<std::size_t>(giant->m_sGraphic), g_Database.m_vecBmpCharaExc.size());
  const cBmpCharaExcData& picture = g_Database.m_vecBmpCharaExc[static_cast<std::size_t>(giant->m_sGraphic)];
  EXPECT_EQ(picture.m_bWideCells, 1);
  EXPECT_GT(giant->m_cEnlarge, 1);
  EXPECT_EQ(giant->m_cEnlarge, picture.m_nCellWidth);

  // Characters appear and die by many kinds of effect. A looped appearance ends only when a death
  // effect takes its place: without one the dead character would never vanish. Every body blow
  // sparks, and so do the hero's shot and sword.
  std::set<int> kinds;
  for (const cCharaData& c : charas) {
    SCOPED_TRACE(plat::SjisToUtf8(c.m_strName));
    for (const int effect : {static_cast<int>(c.m_sAppearEffect), static_cast<int>(c.m_sDeathEffect)}) {
      ASSERT_LT(static_cast<std::size_t>(effect), g_Database.m_vecCharaEffect.size());
      if (effect) kinds.insert(g_Database.m_vecCharaEffect[static_cast<std::size_t>(effect)].m_nKind);
    }
    if (c.m_bAppearEffectLoop) {
      EXPECT_NE(c.m_sDeathEffect, 0);
    }
    EXPECT_GT(c.m_sHitEffect, 0);
  }
  EXPECT_GE(kinds.size(), 6u);
  int attacks = 0;
  for (const cFlow& flow : Hero().m_vecFlow)
    for (const cFlowCmd& cmd : flow.m_vecCmd)
      if (cmd.m_pEdShot) {
        ++attacks;
        EXPECT_GT(cmd.m_pEdShot->m_sEffect, 0) << cmd.m_cType;
      }
  EXPECT_GE(attacks, 2);
  EXPECT_TRUE(m_boxes.empty());
}

// The placed items of the loaded stage named `name`.
std::vector<const cItemData*> ItemsNamed(const char* name) {
  std::vector<const cItemData*> items;
  for (const cItemData& item : GameSession().m_StageData.m_vecItem)
    if (item.m_strName == name) items.push_back(&item);
  return items;
}

// The key lines and the move of a walk flow: what a faster walk must share with the hero's own.
struct WalkOf {
  decltype(cKeyCond::m_vecKeyState) keys;
  int continuous = 0, dir = 0, speed = 0, useTime = 0;
};
WalkOf Walk(const cFlow& flow) {
  WalkOf walk;
  if (flow.m_vecKeyCond.size() != 1 || flow.m_vecCmd.size() != 1 || !flow.m_vecCmd[0].m_pEdMove) {
    ADD_FAILURE() << "not a walk flow";
    return walk;
  }
  const cFlowCmd& move = flow.m_vecCmd[0];
  walk.keys = flow.m_vecKeyCond[0].m_vecKeyState;
  walk.continuous = flow.m_bKeyContinuous;
  walk.dir = move.m_pEdMove->m_cMoveOption1;
  walk.speed = move.m_pEdMove->m_sMoveValue1;
  walk.useTime = move.m_sUseTime;
  EXPECT_EQ(move.m_cType, CMD_MOVE_STRAIGHT);
  return walk;
}

TEST_F(StageSampleTest, TheFirstStagesItemsScoreSpeakAndQuickenTheHeroOnTheWayToTheGoal) {
  ScopedWorkDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadSampleStage("data\\stg4\\Stage1.stg4"));

  // Every star adds 100 to the score, pops up and sounds a sound of the database.
  const std::vector<const cItemData*> stars = ItemsNamed("ほし"_sj);
  ASSERT_FALSE(stars.empty());
  for (const cItemData* star : stars) {
    SCOPED_TRACE(star->m_sCellX);
    EXPECT_EQ(star->m_bPopup, 1);
    EXPECT_GT(star->m_sPickUpSound, 0);
    EXPECT_LT(static_cast<std::size_t>(star->m_sPickUpSound), g_Database.m_vecSound.size());
    ASSERT_EQ(star->m_vecCmd.size(), 1u);
    const cFlowCmd& add = star->m_vecCmd[0];
    EXPECT_EQ(add.m_cNumbering, CMDNUM_ITEM);
    EXPECT_EQ(add.m_cType, ITEMCMD_STATUS_OPERATION);
    EXPECT_EQ(add.m_vecParam.at(3), SUBJ_SYSTEM);
    EXPECT_EQ(add.m_vecParam.at(4), SYSVAL_SCORE);
    EXPECT_EQ(add.m_vecParam.at(5), CALCOP_ADD);
    EXPECT_EQ(add.m_vecParam.at(6), OPERAND_CONST);
    EXPECT_EQ(add.m_vecParam.at(7), 100);
  }

  // The sign and the feather come from the stage's own palette and stand on the ground between
  // the hero and the goal.
  const std::vector<const cItemData*> goals = ItemsNamed("ゴール"_sj), signs = ItemsNamed("かんばん"_sj),
                                      feathers = ItemsNamed("はね"_sj);
  ASSERT_EQ(goals.size(), 1u);
  ASSERT_EQ(signs.size(), 1u);
  ASSERT_EQ(feathers.size(), 1u);
  const std::set<std::pair<int, int>> solid = SolidCells();
  for (const cItemData* item : {signs[0], feathers[0]}) {
    SCOPED_TRACE(plat::SjisToUtf8(item->m_strName));
    EXPECT_EQ(item->m_cPaletteKind, PALKIND_STAGE);
    EXPECT_GT(item->m_sCellX, Hero().m_sCellX);
    EXPECT_LT(item->m_sCellX, goals[0]->m_sCellX);
    EXPECT_EQ(item->m_sCellY, Hero().m_sCellY);
    EXPECT_TRUE(solid.count({item->m_sCellX, item->m_sCellY + 1})) << "on the ground";
  }

  // The sign is taken again each time the hero comes back to it and has two things to say.
  const cItemData& sign = *signs[0];
  EXPECT_EQ(sign.m_cPickUp, ITEMPICKUP_ALWAYS);
  ASSERT_EQ(sign.m_vecCmd.size(), 2u);
  for (const cFlowCmd& say : sign.m_vecCmd) {
    EXPECT_EQ(say.m_cNumbering, CMDNUM_ITEM);
    EXPECT_EQ(say.m_cType, ITEMCMD_MESSAGE);
    EXPECT_EQ(say.EffectiveType(), CMD_MESSAGE);
    EXPECT_EQ(say.m_vecParam.size(), static_cast<std::size_t>(g_CmdTypeTable[CMD_MESSAGE].m_nParamCount));
    EXPECT_FALSE(say.m_strText.empty());
  }
  EXPECT_NE(sign.m_vecCmd[0].m_strText, sign.m_vecCmd[1].m_strText);

  // The feather is taken once and replaces the hero's walk flows, found by their shared ID, by
  // walks on the same keys, each way, at a higher speed.
  const cItemData& feather = *feathers[0];
  EXPECT_EQ(feather.m_cPickUp, ITEMPICKUP_ONCE);
  ASSERT_EQ(feather.m_vecCmd.size(), 1u);
  const cFlowCmd& change = feather.m_vecCmd[0];
  EXPECT_EQ(change.m_cNumbering, CMDNUM_ITEM);
  EXPECT_EQ(change.m_cType, ITEMCMD_CHANGE_FLOW);
  ASSERT_EQ(change.m_vecParam.size(), 2u);
  EXPECT_EQ(change.m_vecParam[0], 1) << "変更";
  const int id = change.m_vecParam[1];
  EXPECT_GE(id, 1);
  EXPECT_LE(id, 26);
  std::vector<const cFlow*> walks;
  for (const cFlow& flow : Hero().m_vecFlow)
    if (flow.m_cFlowId == id) walks.push_back(&flow);
  for (const cFlow& flow : Hero().m_vecFlow)
    for (const cFlowCmd& cmd : flow.m_vecCmd)
      if (cmd.m_cType == CMD_MOVE_STRAIGHT && cmd.m_pEdMove && cmd.m_pEdMove->m_sMoveValue1 > 0) {
        EXPECT_EQ(flow.m_cFlowId, id) << "every walk of the hero goes with the feather";
      }
  ASSERT_EQ(walks.size(), 2u);
  ASSERT_EQ(change.m_vecFlow.size(), walks.size());
  std::set<int> dirs;
  for (std::size_t i = 0; i < walks.size(); ++i) {
    SCOPED_TRACE(i);
    const cFlow& fast = change.m_vecFlow[i];
    EXPECT_EQ(fast.m_cFlowId, id) << "a second feather would find them again";
    EXPECT_EQ(fast.m_cTrigger, walks[i]->m_cTrigger);
    const WalkOf was = Walk(*walks[i]), now = Walk(fast);
    EXPECT_EQ(now.keys, was.keys);
    EXPECT_EQ(now.continuous, was.continuous);
    EXPECT_EQ(now.dir, was.dir);
    EXPECT_EQ(now.useTime, was.useTime);
    EXPECT_GT(now.speed, was.speed);
    dirs.insert(now.dir);
  }
  EXPECT_EQ(dirs, (std::set<int>{DIR_LEFT, DIR_RIGHT}));
  EXPECT_TRUE(m_boxes.empty());
}

// The fastest walk the hero can have on the first stage, its own or the feather's, in pixels a
// frame.
double FastestHeroWalk(const std::vector<cFlow>& own, const std::vector<cFlow>& feather) {
  int speed = 0;
  for (const std::vector<cFlow>* flows : {&own, &feather})
    for (const cFlow& flow : *flows)
      for (const cFlowCmd& cmd : flow.m_vecCmd)
        if (cmd.m_cType == CMD_MOVE_STRAIGHT && cmd.m_pEdMove)
          speed = std::max<int>(speed, cmd.m_pEdMove->m_sMoveValue1);
  return speed / 10.0;
}

// The highest jump of the hero's flows, in pixels.
int HighestHeroJump(const std::vector<cFlow>& flows) {
  int hbl = 0;
  for (const cFlow& flow : flows)
    for (const cFlowCmd& cmd : flow.m_vecCmd)
      if (cmd.m_cType == CMD_JUMP) hbl = std::max(hbl, cmd.m_vecParam.at(2));
  return hbl * 16;
}

// Pixels the straight moves of a character's looping flows take it to the right (dir DIR_RIGHT)
// and to the left: speeds in tenths of a pixel a frame, times in tenths of a second.
std::pair<int, int> StraightTravel(const cCharaData& c) {
  int right = 0, left = 0;
  for (const cFlow& flow : c.m_vecFlow) {
    EXPECT_EQ(flow.m_cTrigger, TRIGGER_ALWAYS);
    for (const cFlowCmd& cmd : flow.m_vecCmd) {
      if (cmd.m_cType != CMD_MOVE_STRAIGHT || !cmd.m_pEdMove) continue;
      const int dots = cmd.m_pEdMove->m_sMoveValue1 * cmd.m_sUseTime * 6 / 10;
      (cmd.m_pEdMove->m_cMoveOption1 == DIR_RIGHT ? right : left) += dots;
    }
  }
  return {right, left};
}

TEST_F(StageSampleTest, ALiftCarriesTheHeroOverAPitOfTheFirstStageNoJumpClearsAndACrateStandsBeforeIt) {
  ScopedWorkDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadSampleStage("data\\stg4\\Stage1.stg4"));
  const std::set<std::pair<int, int>> solid = SolidCells();
  auto open = [&](int x) { return !solid.count({x, 13}) && !solid.count({x, 14}); };
  // The widest run of open columns is the pit; it lies past the first gap, which scripts of play
  // walk up to.
  int pit = -1, width = 0;
  for (int x = 0; x < GameSession().m_StageData.m_nWidth;) {
    int run = 0;
    while (x + run < GameSession().m_StageData.m_nWidth && open(x + run)) ++run;
    if (run > width) pit = x, width = run;
    x += std::max(run, 1);
  }
  EXPECT_GT(pit, 20);
  EXPECT_TRUE(solid.count({pit - 1, 13}) && solid.count({pit + width, 13}));

  // No jump clears it: the highest jump at the fastest walk, the feather's, falls short by more
  // than the hero's width.
  const std::vector<const cItemData*> feathers = ItemsNamed("はね"_sj), goals = ItemsNamed("ゴール"_sj);
  ASSERT_EQ(feathers.size(), 1u);
  ASSERT_EQ(goals.size(), 1u);
  ASSERT_EQ(feathers[0]->m_vecCmd.size(), 1u);
  const double walk = FastestHeroWalk(Hero().m_vecFlow, feathers[0]->m_vecCmd[0].m_vecFlow);
  const int height = HighestHeroJump(Hero().m_vecFlow);
  EXPECT_GE(walk, 5.0);
  EXPECT_GE(height, 128);
  const double gravity = GameSession().m_StageData.m_dGravitySetting;
  ASSERT_GT(gravity, 0);
  const double airFrames = 2 * std::sqrt(2 * height / gravity);
  EXPECT_LT(walk * airFrames + 32, width * 32) << "jumps " << walk * airFrames << " of " << width * 32;

  // The items stay on the way, before the pit, and the goal on the ground beyond it at the end.
  for (const char* name : {"ほし"_sj, "かんばん"_sj, "はね"_sj})
    for (const cItemData* item : ItemsNamed(name)) EXPECT_LT(item->m_sCellX, pit) << plat::SjisToUtf8(name);
  EXPECT_EQ(goals[0]->m_sCellX, GameSession().m_StageData.m_nWidth - 3);
  EXPECT_GT(goals[0]->m_sCellX, pit + width);
  EXPECT_TRUE(solid.count({goals[0]->m_sCellX, goals[0]->m_sCellY + 1}));

  std::vector<const cCharaData*> lifts, crates;
  for (const cCharaData& c : GameSession().m_StageData.m_vecChara)
    if (c.m_bBlockChara) (c.m_cFlying ? lifts : crates).push_back(&c);
  ASSERT_EQ(lifts.size(), 1u);
  ASSERT_EQ(crates.size(), 1u);

  // The lift: four one-cell copies side by side, room for a hero who steps on with a walk's slide,
  // flying untouchable and harmless, starting at the pit's left edge with its top level with the
  // ground, and flying to its right edge and back.
  const cCharaData& lift = *lifts[0];
  EXPECT_EQ(lift.m_cPaletteKind, PALKIND_STAGE);
  EXPECT_EQ(lift.m_cFlying, 1) << "through blocks";
  EXPECT_NE(lift.m_cInvincible, 0);
  EXPECT_EQ(lift.m_nBodyPower, 0);
  EXPECT_EQ(lift.m_cBodyImpact, 0);
  EXPECT_LE(lift.m_cEnlarge, 1);
  EXPECT_EQ(lift.m_cOption2, 3);
  EXPECT_EQ(lift.m_sCopyXStep, 32);
  EXPECT_EQ(lift.m_sCopyXOffset, 0);
  EXPECT_EQ(lift.m_sCopyYStep, 0);
  EXPECT_EQ(lift.m_sCopyYOffset, 0);
  EXPECT_EQ(lift.m_cActivityRange, 3) << "both its cells shuttle from the stage's start, out of view too";
  EXPECT_EQ(lift.m_sCellX, pit);
  EXPECT_EQ(lift.m_sCellY, 13);
  const auto [right, left] = StraightTravel(lift);
  EXPECT_EQ(right, (width - 4) * 32);
  EXPECT_EQ(left, right);
  int waits = 0;
  for (const cFlow& flow : lift.m_vecFlow)
    for (const cFlowCmd& cmd : flow.m_vecCmd) waits += cmd.m_cType == CMD_WAIT && cmd.m_sUseTime > 0;
  EXPECT_EQ(waits, 2) << "it rests at either edge";

  // The crate: one cell that falls as walkers do, on the ground between the hero and the pit,
  // moved only by flows that the hero's keys and nearness start.
  const cCharaData& crate = *crates[0];
  EXPECT_EQ(crate.m_cPaletteKind, PALKIND_STAGE);
  EXPECT_EQ(crate.m_cFlying, 0);
  EXPECT_LE(crate.m_cEnlarge, 1);
  EXPECT_EQ(crate.m_cOption2, 0);
  EXPECT_GT(crate.m_sCellX, Hero().m_sCellX);
  EXPECT_LT(crate.m_sCellX, pit);
  EXPECT_TRUE(solid.count({crate.m_sCellX, crate.m_sCellY + 1})) << "on the ground";
  ASSERT_EQ(crate.m_vecFlow.size(), 2u);
  for (const cFlow& push : crate.m_vecFlow) {
    EXPECT_EQ(push.m_vecKeyCond.size(), 1u);
    EXPECT_TRUE(std::any_of(push.m_vecCond.begin(), push.m_vecCond.end(),
                            [](const cCond& c) { return c.m_cKind == COND_DISTANCE; }));
  }
  EXPECT_TRUE(m_boxes.empty());
}

// The base name of a numbered series' stage file and the file of its stage `n`, without the
// file's number.
constexpr const char* kSeriesBase = "data\\stg4\\Field";
std::string SeriesStage(int n) { return std::string(kSeriesBase) + "-" + std::to_string(n) + ".stg4"; }

TEST_F(StageSampleTest, TheFirstTwoStagesAlsoFormANumberedSeriesWhoseGoalsLeadOn) {
  ScopedWorkDir dir;
  ASSERT_TRUE(LoadSampleProject());
  const struct {
    int n;
    const char* sameAs;
  } kSeries[] = {{1, "data\\stg4\\Stage1.stg4"}, {2, "data\\stg4\\Stage2.stg4"}};
  for (const auto& stage : kSeries) {
    SCOPED_TRACE(stage.n);
    ASSERT_EQ(LoadStageForPlay(GameSession(), stage.sameAs, 1, &GameSession().m_StageDataLoaded,
                               &GameSession().m_HeroCharaData),
              1);
    const cStageData same = GameSession().m_StageData;
    ASSERT_EQ(LoadStageForPlay(GameSession(), SeriesStage(stage.n).c_str(), 1, &GameSession().m_StageDataLoaded,
                               &GameSession().m_HeroCharaData),
              1);
    EXPECT_EQ(GameSession().m_StageData.m_strFilePath, SeriesStage(stage.n) + "_912");
    EXPECT_EQ(GameSession().m_StageData.m_strText, same.m_strText);
    EXPECT_EQ(GameSession().m_StageData.m_nWidth, same.m_nWidth);
    EXPECT_EQ(GameSession().m_StageData.m_vecBlock.size(), same.m_vecBlock.size());
    EXPECT_EQ(GameSession().m_StageData.m_vecChara.size(), same.m_vecChara.size());
    EXPECT_EQ(GameSession().m_StageData.m_vecItem.size(), same.m_vecItem.size());

    // The goal, at the stage's end, names the stage after it by its number in the series.
    const std::vector<const cItemData*> goals = ItemsNamed("ゴール"_sj);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0]->m_sCellX, GameSession().m_StageData.m_nWidth - 3);
    ASSERT_EQ(goals[0]->m_vecCmd.size(), 1u);
    const cFlowCmd& clear = goals[0]->m_vecCmd[0];
    EXPECT_EQ(clear.m_cType, ITEMCMD_STAGE_CLEAR);
    EXPECT_EQ(clear.m_vecParam.at(0), 1) << "番号で指定";
    EXPECT_EQ(clear.m_vecParam.at(1), stage.n + 1);
  }
  EXPECT_TRUE(m_boxes.empty());
  // The first stage's name marks the start of a series; the third is not there, so the second
  // stage's clear ends the series.
  EXPECT_NE(SeriesStage(1).find("-1"), std::string::npos);
  EXPECT_EQ(SeriesStage(2).find("-1"), std::string::npos);
  EXPECT_NE(LoadStageForPlay(GameSession(), SeriesStage(3).c_str(), 1, &GameSession().m_StageDataLoaded,
                             &GameSession().m_HeroCharaData),
            1);
}

TEST_F(StageSampleTest, TheCrowdedStageLoadsAndTheWorldMapLeavesItOut) {
  ScopedWorkDir dir;
  constexpr const char* kPath = "data\\stg4\\Stress.stg4";
  ASSERT_NO_FATAL_FAILURE(LoadSampleStage(kPath));
  EXPECT_EQ(GameSession().m_StageData.m_nWidth, 200);
  EXPECT_EQ(GameSession().m_StageData.m_nHeight, 15);
  EXPECT_EQ(GameSession().m_StageData.m_nHitLevel, 10);
  EXPECT_EQ(Hero().m_sCellY, 12);
  const std::set<std::pair<int, int>> solid = SolidCells();
  for (int x = 0; x < GameSession().m_StageData.m_nWidth; ++x) EXPECT_TRUE(solid.count({x, 13})) << x;

  // 300 enemies, walkers and flyers, most of them beyond the first screen's 20 columns.
  int walkers = 0, flyers = 0, beyondView = 0;
  for (const cCharaData& c : GameSession().m_StageData.m_vecChara) {
    if (c.m_cOperatedBy != 1) continue;
    ++(c.m_cFlying ? flyers : walkers);
    beyondView += c.m_sCellX >= 20;
    EXPECT_EQ(c.m_nPlaceValue, -1);
  }
  EXPECT_EQ(walkers + flyers, 300);
  EXPECT_EQ(GameSession().m_StageData.m_vecChara.size(), 301u);
  EXPECT_GT(walkers, 0);
  EXPECT_GT(flyers, 0);
  EXPECT_GT(beyondView, 250);

  ASSERT_EQ(g_WorldMap.LoadFromFile(g_PathTable[PATH_WORLDMAP]), 1);
  for (const cWorldNode& node : g_WorldMap.m_vecNode)
    for (const cStageEntry& entry : node.m_vecEntry) EXPECT_NE(entry.m_strStagePath, kPath);
  EXPECT_TRUE(m_boxes.empty());
}

}  // namespace

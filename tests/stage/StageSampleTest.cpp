// The sample game as make-sample writes it: its database builds the run-time tables, every stage its world map names loads for play, the first stage starts the hero before a step and a gap, keeps time and shows its characters in many ways, and a crowded stage off the world map loads too.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/EdShot.h"
#include "data/FlowEnums.h"
#include "data/PaletteRef.h"
#include "data/PaletteTestEnv.h"
#include "data/ProjectPaths.h"
#include "data/StageLoad.h"
#include "data/WorldMapData.h"
#include "platform/MessageBox.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "stage/objects/RunTimeTables.h"
#include "support/SampleGame.h"
#include "support/SampleProject.h"
#include "support/ShownBoxes.h"
#include "support/WorkDir.h"

namespace {

class StageSampleTest : public PaletteEnv {
 protected:
  void TearDown() override {
    g_StageData = cStageData();
    g_StageDataLoaded = cStageData();
    g_HeroCharaData = cCharaData();
    g_WorldMap = cWorldMapData();
    PaletteEnv::TearDown();
  }

  // Writes the sample game and loads the stage at path (without its number) for play.
  static void LoadSampleStage(const char* path) {
    ASSERT_TRUE(LoadSampleProject());
    ASSERT_EQ(LoadStageForPlay(path, 1, &g_StageDataLoaded, &g_HeroCharaData), 1);
  }
  // The cells of the loaded stage's placed blocks that stop a walker.
  // Cells solid from the start: blocks with appear conditions come later, if at all.
  static std::set<std::pair<int, int>> SolidCells() {
    std::set<std::pair<int, int>> cells;
    for (const cBlockData& b : g_StageData.m_vecBlock)
      if (b.m_cHit == BLOCKHIT_SOLID && b.m_vecCond.empty()) cells.emplace(b.m_sCellX, b.m_sCellY);
    return cells;
  }
  static const cCharaData& Hero() { return g_StageData.m_vecChara.at(static_cast<std::size_t>(g_StageData.FindHeroIndex())); }

  std::vector<std::string> m_boxes;
  ShownBoxes m_answered{m_boxes};
};

// The first stage also has a flying enemy, an enemy carrying a star, a heart twice the size and
// an enemy that keeps acting once it has been in range.
void CheckFirstStageExtras(int carriers) {
  EXPECT_EQ(carriers, 1);
  auto charas = [](auto test) { return std::count_if(g_StageData.m_vecChara.begin(), g_StageData.m_vecChara.end(), test); };
  EXPECT_EQ(charas([](const cCharaData& c) { return c.m_cOperatedBy == 1 && c.m_cFlying != 0; }), 1);
  EXPECT_EQ(charas([](const cCharaData& c) { return c.m_cActivationMode == 1; }), 1);
  EXPECT_EQ(std::count_if(g_StageData.m_vecItem.begin(), g_StageData.m_vecItem.end(),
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
      ASSERT_EQ(LoadStageForPlay(entry.m_strStagePath.c_str(), 1, &g_StageDataLoaded, &g_HeroCharaData), 1);
      EXPECT_EQ(g_StageData.m_strFilePath, entry.m_strStagePath + "_912");
      EXPECT_EQ(g_StageData.m_strText, entry.m_strStageName);
      // The stage keeps its own music: the index survived the check against the sample database.
      EXPECT_EQ(g_StageData.m_nBgm, 1 + (stages - 1) % 2);
      EXPECT_EQ(g_HeroCharaData.m_cOperatedBy, 0);
      EXPECT_NE(g_HeroCharaData.m_sGraphic, 0);
      EXPECT_FALSE(g_StageData.m_vecBlock.empty());
      EXPECT_GT(g_StageData.m_vecChara.size(), 1u);  // the hero and enemies
      // A placement value names the placed item its character carries; -1 none, as 0 would
      // name the first placed item.
      int carriers = 0;
      for (const cCharaData& chara : g_StageData.m_vecChara) {
        if (chara.m_nPlaceValue == -1) continue;
        ++carriers;
        ASSERT_GE(chara.m_nPlaceValue, 0);
        ASSERT_LT(static_cast<std::size_t>(chara.m_nPlaceValue), g_StageData.m_vecItem.size());
        EXPECT_EQ(g_StageData.m_vecItem[static_cast<std::size_t>(chara.m_nPlaceValue)].m_strName, "ほし"_sj);
      }
      if (stages == 1) CheckFirstStageExtras(carriers);
      EXPECT_GE(g_StageData.m_vecItem.size(), 2u);   // items and the goal
      EXPECT_TRUE(g_StageDataLoaded.m_vecChara.empty());
      widths.push_back(g_StageDataLoaded.m_nWidth);
    }
  EXPECT_EQ(stages, 3);
  EXPECT_EQ(widths, (std::vector<std::int32_t>{40, 60, 80}));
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
  for (const cBlockData& b : g_StageData.m_vecBlock)
    bricks += b.m_sCellX == 6 && (b.m_sCellY == 11 || b.m_sCellY == 12) && b.m_strName == "レンガ"_sj;
  EXPECT_EQ(bricks, 2);
  EXPECT_TRUE(isSolid(6, 11));
  EXPECT_TRUE(isSolid(6, 12));
  EXPECT_FALSE(isSolid(6, 10));  // a step, not a wall: the hero can jump onto it

  // Unbroken floor up to the step; past it a gap through both ground rows to fall into.
  for (int x = 0; x <= 6; ++x) EXPECT_TRUE(isSolid(x, 13) && isSolid(x, 14)) << x;
  int gap = -1;
  for (int x = 7; x < g_StageData.m_nWidth && gap < 0; ++x)
    if (!isSolid(x, 13) && !isSolid(x, 14)) gap = x;
  EXPECT_GT(gap, 6);
  // A brick bridges the gap once the score has reached 100, and stays.
  const auto bridge = std::find_if(g_StageData.m_vecBlock.begin(), g_StageData.m_vecBlock.end(),
                                   [&](const cBlockData& b) { return b.m_sCellX == gap && b.m_sCellY == 13; });
  ASSERT_NE(bridge, g_StageData.m_vecBlock.end());
  ASSERT_EQ(bridge->m_vecCond.size(), 1u);
  const cCond& score = bridge->m_vecCond[0];
  EXPECT_EQ(score.m_cKind, COND_STATUS);
  EXPECT_EQ(score.m_cLeftSubject, SUBJ_SYSTEM);
  EXPECT_EQ(score.m_cLeftStatus, SYSVAL_SCORE);
  EXPECT_EQ(score.m_cCompare, CMP_GE);
  EXPECT_EQ(score.m_nConst, 100);
  EXPECT_EQ(bridge->m_cCondLatch, 1);

  // The stage and start captions open play; the clear and game-over pictures close it.
  EXPECT_EQ(g_StageData.m_bCaption1, 1);
  EXPECT_EQ(g_StageData.m_bCaption2, 1);
  EXPECT_EQ(g_StageData.m_bClearPicture, 1);
  EXPECT_EQ(g_StageData.m_bGameOverPicture, 1);
}

TEST_F(StageSampleTest, TheFirstStageKeepsTimeAndItsCharactersComeAndGoInManyWays) {
  ScopedWorkDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadSampleStage("data\\stg4\\Stage1.stg4"));
  // Two minutes, the last half minute warned, with the status bar on.
  EXPECT_EQ(g_StageData.m_bTimeLimit, 1);
  EXPECT_EQ(g_StageData.m_nTimeLimit, 120);
  EXPECT_GT(g_StageData.m_nTimeWarning, 0);
  EXPECT_LT(g_StageData.m_nTimeWarning, g_StageData.m_nTimeLimit);
  EXPECT_EQ(g_StageData.m_bSetupSwitch, 1);

  // A giant from a dedicated picture whose cells are as large as the giant is: they are drawn
  // as they are, not stretched.
  const std::vector<cCharaData>& charas = g_StageData.m_vecChara;
  const auto giant = std::find_if(charas.begin(), charas.end(), [](const cCharaData& c) { return c.m_cGraphicKind == GRAPH_OWNBMP; });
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

TEST_F(StageSampleTest, TheCrowdedStageLoadsAndTheWorldMapLeavesItOut) {
  ScopedWorkDir dir;
  constexpr const char* kPath = "data\\stg4\\Stress.stg4";
  ASSERT_NO_FATAL_FAILURE(LoadSampleStage(kPath));
  EXPECT_EQ(g_StageData.m_nWidth, 200);
  EXPECT_EQ(g_StageData.m_nHeight, 15);
  EXPECT_EQ(g_StageData.m_nHitLevel, 10);
  EXPECT_EQ(Hero().m_sCellY, 12);
  const std::set<std::pair<int, int>> solid = SolidCells();
  for (int x = 0; x < g_StageData.m_nWidth; ++x) EXPECT_TRUE(solid.count({x, 13})) << x;

  // 300 enemies, walkers and flyers, most of them beyond the first screen's 20 columns.
  int walkers = 0, flyers = 0, beyondView = 0;
  for (const cCharaData& c : g_StageData.m_vecChara) {
    if (c.m_cOperatedBy != 1) continue;
    ++(c.m_cFlying ? flyers : walkers);
    beyondView += c.m_sCellX >= 20;
    EXPECT_EQ(c.m_nPlaceValue, -1);
  }
  EXPECT_EQ(walkers + flyers, 300);
  EXPECT_EQ(g_StageData.m_vecChara.size(), 301u);
  EXPECT_GT(walkers, 0);
  EXPECT_GT(flyers, 0);
  EXPECT_GT(beyondView, 250);

  ASSERT_EQ(g_WorldMap.LoadFromFile(g_PathTable[PATH_WORLDMAP]), 1);
  for (const cWorldNode& node : g_WorldMap.m_vecNode)
    for (const cStageEntry& entry : node.m_vecEntry) EXPECT_NE(entry.m_strStagePath, kPath);
  EXPECT_TRUE(m_boxes.empty());
}

}  // namespace

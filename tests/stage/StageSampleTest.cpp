// The sample game as make-sample writes it: its database builds the run-time tables and every stage its world map names loads for play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PaletteTestEnv.h"
#include "data/ProjectPaths.h"
#include "data/StageLoad.h"
#include "data/WorldMapData.h"
#include "platform/MessageBox.h"
#include "stage/DatabaseTables.h"
#include "support/SampleGame.h"
#include "support/WorkDir.h"

namespace {

class StageSampleTest : public PaletteEnv {
 protected:
  void SetUp() override {
    PaletteEnv::SetUp();
    plat::SetMessageBoxAnswerer([this](const std::string& text, const std::string&, UINT) {
      m_boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer(nullptr);
    g_StageData = cStageData();
    g_StageDataLoaded = cStageData();
    g_HeroCharaData = cCharaData();
    g_WorldMap = cWorldMapData();
    PaletteEnv::TearDown();
  }

  std::vector<std::string> m_boxes;
};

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
      // Nobody carries an item: a placement value of 0 would name the first placed item.
      for (const cCharaData& chara : g_StageData.m_vecChara) EXPECT_EQ(chara.m_nPlaceValue, -1);
      EXPECT_GE(g_StageData.m_vecItem.size(), 2u);   // items and the goal
      EXPECT_TRUE(g_StageDataLoaded.m_vecChara.empty());
      widths.push_back(g_StageDataLoaded.m_nWidth);
    }
  EXPECT_EQ(stages, 3);
  EXPECT_EQ(widths, (std::vector<std::int32_t>{40, 60, 80}));
  EXPECT_TRUE(m_boxes.empty());
}

}  // namespace

// The stage's rankings in play, headless: a free play of the first stage reads the ranking file of its stage and play mode, and writes none by itself.
#include <filesystem>
#include <string>

#include "app/StageRunFixture.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"

namespace stageranking {
namespace {

constexpr const char* kStage = "data\\stg4\\Stage1.stg4_912";
constexpr const char* kRankFile = "user_data/free/Stage1.rkg";

TEST_F(StageRunTest, AStageStartReadsItsRankingFile) {
  run = std::make_unique<StageRun>(StageRun::Options{.prepare = [] {
    std::filesystem::create_directories("user_data/free");
    cRankSet set;
    set.m_vecTable[0].Insert("abc", 1200);
    set.m_vecTable[2].Insert("xyz", 4567);
    ASSERT_EQ(SaveStageRanking(set, PLAYMODE_FREE, kStage, 0, 0, 0), 1);
  }});
  ASSERT_TRUE(run->Started()) << run->Log();
  ASSERT_TRUE(run->ReachPlay()) << run->Log();
  ASSERT_TRUE(std::filesystem::exists(kRankFile)) << "the game's folder is the working folder";
  EXPECT_EQ(g_RankSet.m_vecTable.at(0).m_vecEntry.at(0).m_strName, "abc");
  EXPECT_EQ(g_RankSet.m_vecTable.at(0).m_vecEntry.at(0).m_nValue, 1200);
  EXPECT_EQ(g_RankSet.m_vecTable.at(2).m_vecEntry.at(0).m_nValue, 4567);
}

TEST_F(StageRunTest, WithoutARankingFileTheTablesStartEmptyAndNoFileIsWritten) {
  g_RankSet.m_vecTable.at(0).Insert("stale", 1);
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const cRankTable& table : g_RankSet.m_vecTable) EXPECT_EQ(table.m_vecEntry.at(0).m_bValid, 0);
  run->Frames(30);
  EXPECT_FALSE(std::filesystem::exists(kRankFile));
  EXPECT_EQ(run->Log().find("Stage1.rkg"), std::string::npos) << "a first play is no fault: " << run->Log();
}

}  // namespace
}  // namespace stageranking

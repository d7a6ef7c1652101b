// Tests of the frame tables built from the animation and effect-animation lists.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/records/Database.h"
#include "stage/objects/RunTimeTables.h"

namespace {

// Checks how stored animation frames become run-time frame tables. Tests fill the lists in
// g_Database, run one builder or the whole preparation, and compare rows of pattern, wait and
// lock. Stored waits are multiplied by 6, and each record ends in a terminator row. Record 0 has
// its own rules: no waits, lock always 1 and a different terminator. Database and tables are
// global, so the fixture resets them after each test.
template <class Frame>
Frame MakeFrame(int pattern, int wait, int lock = 0) {
  Frame f;
  f.m_nPattern = pattern;
  f.m_nWait = wait;
  // Effect frames have no m_bLock, so for them the lock argument is dropped. The test for the
  // member works only because the type of f depends on the template parameter; in a plain function
  // a missing member would not compile.
  if constexpr (requires { f.m_bLock; }) f.m_bLock = lock;
  return f;
}

struct FrameTables : ::testing::Test {
  void TearDown() override {
    g_Database.SetDefaults();
    g_AnimeTable.clear();
    g_EffectAnimeTable.clear();
    // The prepared states point into the lists just reset.
    for (auto* states : {&g_vecCharaEffectFwd, &g_vecCharaEffectRev}) states->clear();
    for (auto* states : {&g_vecScrEffectFwd, &g_vecScrEffectRev}) states->clear();
  }
};

TEST_F(FrameTables, StartUpPreparesOneEntryPerRecordOfEveryList) {
  g_Database.m_vecAnime.resize(5);
  g_Database.m_vecEffect.resize(6);
  g_Database.m_vecCharaEffect.resize(3);
  g_Database.m_vecScrEffect.resize(4);
  PrepareDatabaseTables();
  ASSERT_EQ(g_AnimeTable.size(), 5u);
  EXPECT_EQ(g_EffectAnimeTable.size(), 6u);
  EXPECT_EQ(g_vecCharaEffectFwd.size(), 3u);
  EXPECT_EQ(g_vecScrEffectRev.size(), 4u);
}

TEST_F(FrameTables, WorkedExampleOfAnAnimation) {
  g_Database.m_vecAnime.resize(4);
  g_Database.m_vecAnime[3].m_vecFrame = {MakeFrame<cAnimeFrame>(5, 2, 0), MakeFrame<cAnimeFrame>(6, 1, 1),
                                         MakeFrame<cAnimeFrame>(7, 3, 0)};
  BuildAnimeTable(g_AnimeTable);
  // Asserted, not just expected, because the next line indexes the table and must not run if it is
  // too short.
  ASSERT_EQ(g_AnimeTable.size(), 4u);
  // Waits become 2 * 6 = 12, 1 * 6 = 6 and 3 * 6 = 18. The lock stays on once a frame sets it: the
  // third frame stores 0 but its row holds 1.
  EXPECT_EQ(g_AnimeTable[3], (FrameTable{{5, 12, 0}, {6, 6, 1}, {7, 18, 1}, {-4, 0, 0}}));
}

TEST_F(FrameTables, RecordZeroLoopsWithoutWaiting) {
  g_Database.m_vecAnime.resize(1);
  g_Database.m_vecAnime[0].m_vecFrame = {MakeFrame<cAnimeFrame>(3, 4, 0), MakeFrame<cAnimeFrame>(8, 9, 0)};
  BuildAnimeTable(g_AnimeTable);
  ASSERT_EQ(g_AnimeTable.size(), 1u);
  EXPECT_EQ(g_AnimeTable[0], (FrameTable{{3, 0, 1}, {8, 0, 1}, {-2, 0, 1}}));
}

TEST_F(FrameTables, RecordsWithoutFramesHoldTheTerminatorAlone) {
  g_Database.m_vecAnime.resize(2);
  // Cleared explicitly so the test does not depend on what frames a new record starts with.
  g_Database.m_vecAnime[0].m_vecFrame.clear();
  g_Database.m_vecAnime[1].m_vecFrame.clear();
  BuildAnimeTable(g_AnimeTable);
  EXPECT_EQ(g_AnimeTable[0], (FrameTable{{-2, 0, 1}}));
  EXPECT_EQ(g_AnimeTable[1], (FrameTable{{-4, 0, 0}}));
}

TEST_F(FrameTables, EffectAnimationsNeverLock) {
  g_Database.m_vecEffect.resize(2);
  g_Database.m_vecEffect[0].m_vecFrame = {MakeFrame<cEffectFrame>(1, 5)};
  g_Database.m_vecEffect[1].m_vecFrame = {MakeFrame<cEffectFrame>(2, 1), MakeFrame<cEffectFrame>(4, 2)};
  BuildEffectAnimeTable(g_EffectAnimeTable);
  // Record 0 keeps its fixed lock of 1 for effects too; the zeros apply to the later records.
  EXPECT_EQ(g_EffectAnimeTable[0], (FrameTable{{1, 0, 1}, {-2, 0, 1}}));
  EXPECT_EQ(g_EffectAnimeTable[1], (FrameTable{{2, 6, 0}, {4, 12, 0}, {-4, 0, 0}}));
}

TEST_F(FrameTables, HugeStoredWaitsStayInRange) {
  g_Database.m_vecAnime.resize(2);
  g_Database.m_vecAnime[1].m_vecFrame = {MakeFrame<cAnimeFrame>(0, INT_MAX), MakeFrame<cAnimeFrame>(0, INT_MIN)};
  BuildAnimeTable(g_AnimeTable);
  // Multiplying by 6 would overflow an int here, so the wait stops at the limit of its sign.
  EXPECT_EQ(g_AnimeTable[1][0].m_nWait, INT_MAX);
  EXPECT_EQ(g_AnimeTable[1][1].m_nWait, INT_MIN);
}

// The widest picture a sheet comes from (16384 pixels) holds 512 cells, and no picture is wider.
TEST_F(FrameTables, PatternsRowsAndCellsBeyondAnyPictureAreHeldAndTheRestKept) {
  const std::vector<int> stored{INT_MAX, INT_MIN, 512, -512, 7, -1, -4};
  // Only values beyond 512 in either direction change. The bounds themselves stay, and so do small
  // negatives, including -4, which is also the terminator's pattern.
  const std::vector<int> held{512, -512, 512, -512, 7, -1, -4};
  g_Database.m_vecAnime.resize(2);
  g_Database.m_vecEffect.resize(2);
  // Taken without a resize, so the default database must already hold a set with at least two
  // animations; at() throws if it does not.
  cAnimeSetData& set = g_Database.m_vecAnimeSet.at(0);
  g_Database.m_vecAnime[1].m_vecFrame.clear();
  g_Database.m_vecEffect[1].m_vecFrame.clear();
  set.m_vecAnime.at(1).m_vecFrame.clear();
  for (int pattern : stored) {
    g_Database.m_vecAnime[1].m_vecFrame.push_back(MakeFrame<cAnimeFrame>(pattern, 1));
    g_Database.m_vecEffect[1].m_vecFrame.push_back(MakeFrame<cEffectFrame>(pattern, 1));
    set.m_vecAnime[1].m_vecFrame.push_back(MakeFrame<cAnimeFrame>(pattern, 1));
  }
  set.m_nFlyRow = INT_MAX;
  set.m_nBlockCharaRow = INT_MIN;
  set.m_nInvincibleRow = 4;
  g_Database.m_vecEffect[1].m_nCellWidth = INT_MAX;
  g_Database.m_vecEffect[1].m_nCellHeight = 64;
  PrepareDatabaseTables();
  for (std::size_t k = 0; k < stored.size(); ++k) {
    SCOPED_TRACE(stored[k]);
    EXPECT_EQ(g_AnimeTable[1][k].m_nPattern, held[k]);
    EXPECT_EQ(g_EffectAnimeTable[1][k].m_nPattern, held[k]);
    // For animation sets the limit is applied to the stored frames themselves, whereas the two
    // checks above read the built tables.
    EXPECT_EQ(set.m_vecAnime[1].m_vecFrame[k].m_nPattern, held[k]);
  }
  EXPECT_EQ(set.m_nFlyRow, 512);
  EXPECT_EQ(set.m_nBlockCharaRow, -512);
  EXPECT_EQ(set.m_nInvincibleRow, 4);
  // Cell sizes are in pixels, so they are held to the full picture width of 16384 and not to the
  // 512 cells used for patterns and rows.
  EXPECT_EQ(g_Database.m_vecEffect[1].m_nCellWidth, 16384);
  EXPECT_EQ(g_Database.m_vecEffect[1].m_nCellHeight, 64);
}

}  // namespace

// Play progress operations: stage names and keys, best scores, the restart point, laps and ranking kinds.
#include <gtest/gtest.h>

#include "SaveDataTestEnv.h"
#include "data/records/WorldMapNode.h"
#include "data/user/PlayProgress.h"

namespace {

class PlayProgressTest : public SaveDataTestEnv {};

// The path is cut after its dot, and a part starting at "-1" is dropped and reported through the
// tag. The key is that path, with the numbers inserted before the dot when the flag is not 0.
TEST_F(PlayProgressTest, SetStageNameCutsThePathAndBuildsTheKey) {
  struct Case {
    const char* path;
    int flag, a, b;
    const char* stagePath;
    int tag;
    const char* key;
  };
  // Traced for the fifth case: "World01-1.stg4" becomes "World01-1.", then "World01." with tag 1,
  // and flag 3 makes the key "World01_c1234_-1.". Three digits are a minimum width, so 1234 stays
  // whole. A name without a dot leaves an empty path, and its key is the number part alone.
  const Case cases[] = {
      {"data\\stg4\\World01-1.stg4_912", 0, 0, 0, "data\\stg4\\World01.", 1, "data\\stg4\\World01."},
      {"data\\stg4\\x-12.stg4_912", 0, 0, 0, "data\\stg4\\x.", 1, "data\\stg4\\x."},  // also holds "-1"
      {"abc.stg4_912", 0, 0, 0, "abc.", 0, "abc."},
      {"World02-2.stg4", 1, 5, 2, "World02-2.", 0, "World02-2_c005_2."},
      {"World01-1.stg4", 3, 1234, -1, "World01.", 1, "World01_c1234_-1."},
      {"noext", 1, 1, 1, "", 0, "_c001_1"},
      {"", 0, 0, 0, "", 0, ""},
  };
  for (const Case& c : cases) {
    cSaveData record;
    // Starting from 1 shows that a name without "-1" clears the tag instead of leaving it as it
    // was.
    record.m_bFirstStageTag = 1;
    record.SetStageName(c.path, c.flag, c.a, c.b);
    EXPECT_EQ(record.m_strStagePath, c.stagePath) << c.path;
    EXPECT_EQ(record.m_bFirstStageTag, c.tag) << c.path;
    EXPECT_EQ(record.m_strStageKey, c.key) << c.path;
    EXPECT_EQ(record.m_nMapStageFlag, c.flag);
    EXPECT_EQ(record.m_nMapStageA, c.a);
    EXPECT_EQ(record.m_nMapStageB, c.b);
  }
}

// The name is changed in place. With the flag set, a final dot is taken off, the numbers are added
// and the dot is put back; a name that had none gets none. With flag 0 the name stays as it is.
TEST_F(PlayProgressTest, MakeNumberedStageName) {
  struct Case {
    const char* name;
    int flag, n, m;
    const char* result;
  };
  const Case cases[] = {
      {"World01.", 1, 5, 2, "World01_c005_2."},
      {"World01.", 0, 5, 2, "World01."},
      {"a", 1, 0, 0, "a_c000_0"},
      {"a..", 1, 12, 3, "a._c012_3."},  // only one final dot comes off
      {"", 1, 7, 8, "_c007_8"},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    MakeNumberedStageName(name, c.flag, c.n, c.m);
    EXPECT_EQ(name, c.result) << c.name;
  }
}

// The steps share one record and depend on their order. Raising "a." from 100 to 140 adds 40 to
// the total of 130, giving 170; repeating 140 adds nothing.
TEST_F(PlayProgressTest, StageScoresKeepTheBestAndTheTotalGrowsByTheDifference) {
  struct Step {
    const char* key;
    int value;
    int best, total;
  };
  const Step steps[] = {
      {"a.", 100, 100, 100}, {"a.", 50, 100, 100},   // a lower second clear changes nothing
      {"b.", 30, 30, 130},   {"a.", 140, 140, 170},  // a higher one adds only the difference
      {"a.", 140, 140, 170},
  };
  cSaveData record;
  for (const Step& s : steps) {
    // The path and the key differ on purpose: scores are looked up by key, while the path is just
    // kept with the entry.
    record.SetStageScore(std::string("data\\") + s.key, s.key, 0, 0, 0, s.value);
    EXPECT_EQ(record.GetStageScore(s.key), s.best) << s.key << s.value;
    EXPECT_EQ(record.m_nTotalScore, s.total) << s.key << s.value;
  }
  // Five calls leave two entries, since a known key updates its entry. A key that was never scored
  // reads as 0.
  EXPECT_EQ(record.m_StageProgress.size(), 2u);
  EXPECT_EQ(record.m_StageProgress[0].m_strStagePath, "data\\a.");
  EXPECT_EQ(record.GetStageScore("c."), 0);
}

// The map holds "a-1", which counts under the key "a.", and a numbered entry, which counts under
// "b_c002_3.". Only these two scores may enter the total: 100 + 20 = 120.
TEST_F(PlayProgressTest, RecalcTotalScoreCountsOnlyStagesStillOnTheMap) {
  cWorldNode node;
  node.SetDefaults();
  node.m_vecEntry[0].m_strStagePath = "data\\stg4\\a-1.stg4";
  cStageEntry numbered;
  numbered.m_strStagePath = "data\\stg4\\b.stg4";
  numbered.m_bNumbered = 1;
  numbered.m_nNumberA = 2;
  numbered.m_nNumberB = 3;
  node.m_vecEntry.push_back(numbered);
  // The assignment copies the node, so both entries must be in place before it.
  g_WorldMap.m_vecNode.assign(1, node);

  cSaveData record;
  record.SetStageScore("data\\stg4\\a.", "data\\stg4\\a.", 0, 0, 0, 100);
  record.SetStageScore("data\\stg4\\b.", "data\\stg4\\b_c002_3.", 1, 2, 3, 20);
  record.SetStageScore("data\\stg4\\b.", "data\\stg4\\b_c002_4.", 1, 2, 4, 5);  // not on the map
  record.SetStageScore("data\\stg4\\gone.", "data\\stg4\\gone.", 0, 0, 0, 1000);
  // A wrong total beforehand shows that the sum is built anew from the stage scores and not
  // adjusted from the old value.
  record.m_nTotalScore = -1;
  record.RecalcTotalScore();
  EXPECT_EQ(record.m_nTotalScore, 120);
}

class RestartPointTest : public PlayProgressTest {
 protected:
  // All four retry switches start off, so a test that wants variables restored on a retry has to
  // turn on the matching one.
  void SetUp() override {
    PlayProgressTest::SetUp();
    g_SystemData.m_bStoryRestoreOnRetry = 0;
    g_SystemData.m_bChallengeRestoreOnRetry = 0;
    g_SystemData.m_bFreeRestoreOnRetry = 0;
    g_SystemData.m_bDirectRestoreOnRetry = 0;
  }
  // A play that stored its restart point with C5 = 5, 3 lives and stage score 40, then went on.
  static cSaveData PlayedOn() {
    // Each value differs before and after the store (5 and 6, 3 and 1, 40 and 90), so a test can
    // tell a restored value from a kept one. The store has to come between the two sets.
    cSaveData record;
    record.m_CommonVar[5] = 5;
    record.m_nLives = 3;
    record.m_nStageScore = 40;
    record.StoreRestartPoint();
    record.m_CommonVar[5] = 6;
    record.m_nLives = 1;
    record.m_nStageScore = 90;
    return record;
  }
};

TEST_F(RestartPointTest, FullRestoreBringsBackVariablesLivesAndStageScore) {
  cSaveData record = PlayedOn();
  // A first argument of 1 restores everything although every retry switch is off. The return value
  // is the restored stage score.
  EXPECT_EQ(record.RestoreRestartPoint(1, PLAYMODE_STORY, 0), 40);
  EXPECT_EQ(record.m_CommonVar[5], 5);
  EXPECT_EQ(record.m_nLives, 3);
  EXPECT_EQ(record.m_nStageScore, 40);
}

// With a first argument of 0 the stage score still goes back to 40, while the variables depend on
// one switch. A direct start uses its own switch whatever the play mode, as the last two cases
// show.
TEST_F(RestartPointTest, RetryRestoresVariablesOnlyWhereTheSwitchSaysSo) {
  struct Case {
    int playMode, directStart;
    int cSystemData::*sw;
  };
  const Case cases[] = {
      {PLAYMODE_STORY, 0, &cSystemData::m_bStoryRestoreOnRetry},
      {PLAYMODE_CHALLENGE, 0, &cSystemData::m_bChallengeRestoreOnRetry},
      {PLAYMODE_FREE, 0, &cSystemData::m_bFreeRestoreOnRetry},
      {PLAYMODE_FREE, 1, &cSystemData::m_bDirectRestoreOnRetry},
      {PLAYMODE_STORY, 1, &cSystemData::m_bDirectRestoreOnRetry},
  };
  for (const Case& c : cases) {
    for (int on : {0, 1}) {
      g_SystemData.*c.sw = on;
      // Restoring changes the record, so each pass needs a new one.
      cSaveData record = PlayedOn();
      EXPECT_EQ(record.RestoreRestartPoint(0, c.playMode, c.directStart), 40);
      EXPECT_EQ(record.m_CommonVar[5], on ? 5 : 6) << c.playMode << c.directStart;
      EXPECT_EQ(record.m_nLives, 1);  // a retry keeps the lives
      // Turned off again so that the next case cannot pass because of this one's switch.
      g_SystemData.*c.sw = 0;
    }
  }
  // Replay play-back restores the variables even with every switch off.
  cSaveData record = PlayedOn();
  record.RestoreRestartPoint(0, PLAYMODE_REPLAY, 0);
  EXPECT_EQ(record.m_CommonVar[5], 5);
}

TEST_F(RestartPointTest, RestoreWithoutAStoredPointIsRefused) {
  cSaveData record;
  record.m_CommonVar[5] = 6;
  record.m_nLives = 2;
  record.m_nStageScore = 90;
  // Even a full restore in replay mode does nothing without a stored point, and returns the
  // current stage score.
  EXPECT_EQ(record.RestoreRestartPoint(1, PLAYMODE_REPLAY, 0), 90);
  // The variables must not be replaced by an empty stored list: all 1001, indexes 0 to 1000, have
  // to remain.
  EXPECT_EQ(record.m_CommonVar.size(), 1001u);
  EXPECT_EQ(record.m_CommonVar[5], 6);
  EXPECT_EQ(record.m_nLives, 2);

  cSaveData stale = PlayedOn();
  stale.Reset(0);  // a new play: the old point is not its own
  // 9 is neither the stored 5 nor the later 6, so finding it again proves that Reset made the old
  // point unusable.
  stale.m_CommonVar[5] = 9;
  stale.RestoreRestartPoint(1, PLAYMODE_STORY, 0);
  EXPECT_EQ(stale.m_CommonVar[5], 9);
}

TEST_F(PlayProgressTest, StartNextLapClearsTheMapProgressAndGoesToTheStart) {
  cSaveData record;
  record.m_nLap = 2;
  // Every entry is set first, so each one that is not cleared would show.
  record.m_MapProgress.assign(1000, 1);
  record.m_nMapX = 3;
  record.m_nMapY = 4;
  g_WorldMap.m_nStartX = 11;
  g_WorldMap.m_nStartY = 12;
  record.StartNextLap();
  EXPECT_EQ(record.m_nLap, 3);
  std::vector<std::int32_t> want(1000, 0);
  // The first entry alone is set when a lap begins; the other 999 are cleared.
  want[0] = 1;
  EXPECT_EQ(record.m_MapProgress, want);
  EXPECT_EQ(record.m_nMapX, 11);
  EXPECT_EQ(record.m_nMapY, 12);
}

// The count is in enabled kinds, not in positions: with 0, 2 and 4 enabled, two steps from 0 go 2,
// 4 and two steps back go 4, 2. A count of 0 stays on an enabled kind and otherwise moves forward
// to the next one. With none enabled the call must still return.
TEST_F(PlayProgressTest, StepRankKindWalksTheEnabledKinds) {
  struct Case {
    std::vector<BYTE> enabled;
    int from, count, to;
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 0}, 3, 1, 3},                               // the only enabled kind comes back to itself
      {{0, 0, 0, 1, 0}, 4, 0, 3},                               // through 0, 1, 2
      {{0, 0, 0, 1, 0}, 3, 0, 3},  {{1, 1, 1, 1, 1}, 4, 1, 0},  // wraps forward
      {{1, 1, 1, 1, 1}, 0, -1, 4},                              // and backward
      {{1, 0, 1, 0, 1}, 0, 2, 4},  {{1, 0, 1, 0, 1}, 0, -2, 2},
      {{0, 1, 0, 0, 0}, 2, -1, 1}, {{0, 0, 0, 0, 0}, 2, 1, 2},  // nothing enabled: nothing changes
      {{0, 0, 0, 0, 0}, 2, 0, 2},
  };
  for (const Case& c : cases) {
    // The kinds are set for the same play mode that the call names, as each mode has its own list.
    g_SystemData.m_vecRankSetting[PLAYMODE_CHALLENGE].m_vecKind = c.enabled;
    cSaveData record;
    record.m_nRankKind = c.from;
    record.StepRankKind(PLAYMODE_CHALLENGE, c.count);
    EXPECT_EQ(record.m_nRankKind, c.to) << c.from << " " << c.count;
  }
}

}  // namespace

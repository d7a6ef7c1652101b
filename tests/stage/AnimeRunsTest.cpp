// Tests of a character's animations: the base animation set, the runs its flows schedule, the choice of the pattern to draw, stopping, pausing and resuming.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// A character draws either its base animation or one of the runs in its list, and these tests fix
// which, for how long and when a run goes away. The fixture fills a small database and has the
// run-time tables rebuilt from it. Runs are then put on the list by hand or started by
// StartFlowAnimes from a flow's schedule. UpdateAnime returns the pattern to draw; with 1 it only
// chooses, with 0 it also moves the base animation and the runs on by one tick. The database and
// the system data are globals, so they are reset after each test.
cAnimeFrame Frame(int pattern, int wait, int tail = 0) {
  cAnimeFrame f;
  f.m_nPattern = pattern;
  f.m_nWait = wait;
  f.m_bLock = tail;
  return f;
}

cAnimeData Anime(std::vector<cAnimeFrame> frames) {
  cAnimeData a;
  a.m_vecFrame = std::move(frames);
  return a;
}

// No run in these tests uses this pattern, so getting it back means the base animation was drawn.
constexpr int kBasePattern = 99;

class AnimeRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    g_SystemData.SetDefaults();
    cAnimeSetData set;
    set.m_vecAnime = {Anime({Frame(3, 2), Frame(4, 1)}), Anime({Frame(7, 5)})};
    // The set under test is entry 1. Entry 0 is a default one, the entry that bad indexes fall
    // back to.
    g_Database.m_vecAnimeSet = {cAnimeSetData(), set};
    // Anime 1: a lead-in frame, then the tail from the loop-end frame on; plays once.
    g_Database.m_vecAnime = {cAnimeData(), Anime({Frame(5, 1), Frame(6, 1, 1), Frame(7, 1)})};
    // Has to follow the assignments above, because the tables are built from the database as it
    // stands at the call.
    PrepareDatabaseTables();
    // Replaces the base lists with one looping frame, long enough that no test reaches its end.
    chara.m_Anime.m_vecAnime = {{{kBasePattern, 1000, 1}, {SEQ_LOOP, 0, 1}}};
  }
  void TearDown() override {
    g_Database.SetDefaults();
    PrepareDatabaseTables();
    g_SystemData.SetDefaults();
  }

  // A run that shows `pattern` for a long time.
  cAnimeRun& AddRun(int pattern, int override, int remain, int serial = -1, int paused = 0) {
    // Runs are added at the back, so the first one added is the front one. Tests keep the returned
    // reference while adding and removing other runs, which requires a container that does not
    // move its elements.
    cAnimeRun& run = chara.m_lstAnimeRun.emplace_back();
    const FrameTable frames[] = {{{pattern, 1000, 0}, {SEQ_END, 0, 0}}};
    run.m_Seq.Build(frames);
    // The animation number is the pattern itself, which lets a test name a run by what it shows.
    run.m_nAnime = pattern;
    run.m_bOverride = override;
    run.m_nRemain = remain;
    run.m_nSerial = serial;
    run.m_bPaused = paused;
    return run;
  }

  cCharaBase chara;
};

TEST_F(AnimeRuns, SetAnimeSetRebuildsTheBaseLists) {
  // Values other than 0, to tell what SetAnimeSet resets from what it leaves alone.
  chara.m_Anime.m_nAnime = 1;
  chara.m_Anime.m_nFrame = 1;
  chara.m_Anime.m_nTick = 4;
  chara.SetAnimeSet(1, 0);
  EXPECT_EQ(chara.m_CharaData.m_sAnimeSet, 1);
  // A wait unit is six ticks, so the waits 2, 1 and 5 become 12, 6 and 30. Each list is closed by
  // a loop mark.
  const std::vector<FrameTable> expected = {{{3, 12, 1}, {4, 6, 1}, {SEQ_LOOP, 0, 1}}, {{7, 30, 1}, {SEQ_LOOP, 0, 1}}};
  EXPECT_EQ(chara.m_Anime.m_vecAnime, expected);
  EXPECT_EQ(chara.m_Anime.m_nAnime, 1) << "the animation number stays";
  EXPECT_EQ(chara.m_Anime.m_nFrame, 0);
  EXPECT_EQ(chara.m_Anime.m_nTick, 0);
  // Every frame holds: only a forced change takes effect.
  EXPECT_EQ(chara.m_Anime.Set(0, 0), 0);
  // The base lists loop: 12 frames of 3, 6 of 4, then 3 again.
  chara.m_Anime.Set(0, 1);
  std::vector<int> patterns;
  for (int i = 0; i < 19; ++i) patterns.push_back(chara.m_Anime.Next());
  // Next moves on before it returns, so the first of the 12 ticks of pattern 3 is never seen: 11
  // of 3, 6 of 4 and 2 of 3 again make the 19 calls.
  std::vector<int> want(11, 3);
  want.insert(want.end(), 6, 4);
  want.insert(want.end(), 2, 3);
  EXPECT_EQ(patterns, want);
}

TEST_F(AnimeRuns, SetAnimeSetWithTheSameIndexNeedsForce) {
  chara.SetAnimeSet(1, 1);
  chara.m_Anime.m_nTick = 4;
  // Changes the database behind the character's back. Its lists are copies, so pattern 7 stays
  // until a rebuild, and the new 8 shows that one took place.
  g_Database.m_vecAnimeSet[1].m_vecAnime[1].m_vecFrame[0].m_nPattern = 8;
  chara.SetAnimeSet(1, 0);
  EXPECT_EQ(chara.m_Anime.m_nTick, 4);
  EXPECT_EQ(chara.m_Anime.m_vecAnime.at(1).at(0).m_nPattern, 7);
  chara.SetAnimeSet(1, 1);
  EXPECT_EQ(chara.m_Anime.m_nTick, 0);
  EXPECT_EQ(chara.m_Anime.m_vecAnime.at(1).at(0).m_nPattern, 8);
}

TEST_F(AnimeRuns, SetAnimeSetOfABadIndexUsesTheFirstEntry) {
  chara.SetAnimeSet(1, 1);
  // One past the last entry, and below the first.
  for (const int bad : {2, -1}) {
    chara.SetAnimeSet(bad, 0);
    // The bad number is stored as given and only the lookup falls back, so m_sAnimeSet must not be
    // used as an index unchecked.
    EXPECT_EQ(chara.m_CharaData.m_sAnimeSet, bad);
    // Entry 0 has the four default animations of one frame.
    ASSERT_EQ(chara.m_Anime.m_vecAnime.size(), 4u) << bad;
    EXPECT_EQ(chara.m_Anime.m_vecAnime[0], (FrameTable{{0, 6, 1}, {SEQ_LOOP, 0, 1}})) << bad;
  }
}

TEST_F(AnimeRuns, UpdateAnimeChoosesAmongTheRuns) {
  struct Run {
    int pattern, override, remain, paused;
  };
  // Paused runs take no part. A flow's run with 5 ticks left beats a command's on either side of
  // it, and between two flow runs still in their pass the smaller remainder wins, with a tie going
  // to the front one. After passes at -1 and -3, though, a command's run behind them is taken.
  const struct {
    const char* name;
    std::vector<Run> runs;  // front first
    int expected;
  } cases[] = {
      {"no runs: the base animation", {}, kBasePattern},
      {"a command's run", {{1, 0, 0, 0}}, 1},
      {"a flow's run beats a command's in front", {{1, 0, 0, 0}, {2, 1, 5, 0}}, 2},
      {"a command's run behind a flow's", {{2, 1, 5, 0}, {1, 0, 0, 0}}, 2},
      {"the first of two command runs", {{1, 0, 0, 0}, {3, 0, -4, 0}}, 1},
      {"the least remaining pass", {{2, 1, 5, 0}, {3, 1, 3, 0}}, 3},
      {"the least remaining pass, in front", {{2, 1, 3, 0}, {3, 1, 5, 0}}, 2},
      {"a tie keeps the front one", {{2, 1, 3, 0}, {3, 1, 3, 0}}, 2},
      {"a pass that ended beats one still running", {{2, 1, 4, 0}, {3, 1, 0, 0}}, 3},
      {"one ended pass against a running one", {{2, 1, -3, 0}, {3, 1, 4, 0}}, 2},
      {"of ended passes, the one that ended last", {{2, 1, -3, 0}, {3, 1, -1, 0}, {4, 1, -2, 0}, {5, 1, 0, 0}}, 5},
      {"of passes that ended together, the front one", {{2, 1, -1, 0}, {3, 1, -3, 0}, {4, 1, -3, 0}}, 3},
      {"once passes ended, a command's run may follow", {{2, 1, -1, 0}, {3, 1, -3, 0}, {1, 0, -2, 0}}, 1},
      {"a paused run is passed over", {{2, 1, 1, 1}, {1, 0, 0, 0}}, 1},
      {"only paused runs: the base animation", {{2, 1, 1, 1}}, kBasePattern},
  };
  for (const auto& c : cases) {
    chara.m_lstAnimeRun.clear();
    for (const Run& r : c.runs) AddRun(r.pattern, r.override, r.remain, -1, r.paused);
    // Called without advancing, so the choice is made on exactly the remainders in the table.
    EXPECT_EQ(chara.UpdateAnime(1), c.expected) << c.name;
  }
}

TEST_F(AnimeRuns, UpdateAnimeAdvancesUnlessNoAdvance) {
  cAnimeRun& running = AddRun(1, 1, 5);
  cAnimeRun& paused = AddRun(2, 1, 5, -1, 1);
  cAnimeRun& ending = AddRun(3, 1, 5);
  // One tick short of its 1000, so the next advance reaches the end mark.
  ending.m_Seq.m_nTick = 999;

  chara.UpdateAnime(1);
  EXPECT_EQ(chara.m_Anime.m_nTick, 0);
  EXPECT_EQ(running.m_Seq.m_nTick, 0);
  EXPECT_EQ(running.m_nRemain, 5);
  // Even the run about to end stays, since nothing moved.
  EXPECT_EQ(chara.m_lstAnimeRun.size(), 3u);

  chara.UpdateAnime(0);
  // The base animation keeps running while a run covers it, so it does not resume where it was
  // hidden.
  EXPECT_EQ(chara.m_Anime.m_nTick, 1);
  EXPECT_EQ(running.m_Seq.m_nTick, 1);
  EXPECT_EQ(running.m_nRemain, 4);
  EXPECT_EQ(paused.m_Seq.m_nTick, 0);
  EXPECT_EQ(paused.m_nRemain, 5);
  // The reference to the ending run is dead from here on; the other two are still good.
  ASSERT_EQ(chara.m_lstAnimeRun.size(), 2u) << "the run that reached its end is gone";
  EXPECT_EQ(chara.m_lstAnimeRun.back().m_nAnime, 2);
}

// A flow run at step `step` whose schedule starts anime 1.
cFlowRun ScheduledRun(int step, int serial, AnimeSchedEntry entry) {
  cFlowRun run;
  run.m_bRunning = 1;
  run.m_nStepCount = step;
  run.m_nSerial = serial;
  run.m_vecAnimeSched = {entry};
  return run;
}

TEST_F(AnimeRuns, AScheduledRunStartsAtItsStepSkipsFramesAndHoldsItsTail) {
  // In the entry, 1 is the animation, 2 the ticks to skip, 9 the remaining pass, 30 the use time
  // and the last 1 the hold flag. It starts only when the flow's step count is 3.
  const AnimeSchedEntry entry{3, 3, 1, 2, 9, 30, 1};
  // Four flows share the entry: serial 7 is a step early, 8 is due, 9 is due but paused and 10 is
  // not running.
  chara.m_vecFlowRun = {ScheduledRun(2, 7, entry), ScheduledRun(3, 8, entry)};
  chara.m_vecFlowRun.push_back(ScheduledRun(3, 9, entry));
  chara.m_vecFlowRun.back().m_bPaused = 1;
  chara.m_vecFlowRun.push_back(ScheduledRun(3, 10, entry));
  chara.m_vecFlowRun.back().m_bRunning = 0;
  // A command's run that is already there. The new run must go in front of it, and it shows again
  // once the new one is over.
  AddRun(1, 0, 0);
  chara.StartFlowAnimes();

  ASSERT_EQ(chara.m_lstAnimeRun.size(), 2u) << "only the running, unpaused flow at the start step";
  const cAnimeRun& run = chara.m_lstAnimeRun.front();
  EXPECT_EQ(run.m_nAnime, 1);
  EXPECT_EQ(run.m_bOverride, 1);
  EXPECT_EQ(run.m_nRemain, 9);
  EXPECT_EQ(run.m_nHold, 30);
  EXPECT_EQ(run.m_nSerial, 8);
  EXPECT_EQ(run.m_bPaused, 0);
  EXPECT_EQ(run.m_Seq.m_nTick, 2);
  // The tail's first frame is held for the use time.
  EXPECT_EQ(run.m_Seq.m_vecAnime.at(0), (FrameTable{{5, 6, 0}, {6, 6 + 29, 1}, {7, 6, 1}, {SEQ_END, 0, 0}}));

  // Frame by frame: the lead-in less the skipped frames, the held tail frame, the last frame,
  // then the base animation again.
  std::vector<std::pair<int, int>> shown;
  for (int i = 0; i < 60; ++i) {
    const int pattern = chara.UpdateAnime(0);
    if (shown.empty() || shown.back().first != pattern)
      shown.push_back({pattern, 1});
    else
      ++shown.back().second;
  }
  // Pattern 5 has 6 ticks, less 2 skipped and 1 passed before the first return, so 3. Pattern 6
  // has 6 + 30 - 1 = 35 and pattern 7 has 6. The remaining 60 - 44 = 16 updates show pattern 1,
  // the command's run. The flow's run is drawn until its sequence ends, long after its remainder
  // of 9 is used up.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{5, 3}, {6, 35}, {7, 6}, {1, 16}}));
}

TEST_F(AnimeRuns, TheTailIsHeldOnlyWithTheHoldFlagAndAUseTimeAboveOneFrame) {
  // The first entry has a use time of 30 but no hold flag, the second has the flag but a use time
  // of 1. Either way the run gets the table's frames unchanged.
  for (const AnimeSchedEntry& entry : {AnimeSchedEntry{0, 0, 1, 0, 6, 30, 0}, AnimeSchedEntry{0, 0, 1, 0, 6, 1, 1}}) {
    chara.m_lstAnimeRun.clear();
    chara.m_vecFlowRun = {ScheduledRun(0, 1, entry)};
    chara.StartFlowAnimes();
    ASSERT_EQ(chara.m_lstAnimeRun.size(), 1u);
    EXPECT_EQ(chara.m_lstAnimeRun.front().m_Seq.m_vecAnime.at(0), g_AnimeTable.at(1));
  }
}

// Lists the runs front to back as serial and paused flag, so one comparison covers which runs are
// left, their order and their state.
std::vector<std::pair<int, int>> SerialsAndPaused(const cCharaBase& chara) {
  std::vector<std::pair<int, int>> out;
  for (const cAnimeRun& run : chara.m_lstAnimeRun) out.push_back({run.m_nSerial, run.m_bPaused});
  return out;
}

TEST_F(AnimeRuns, StopAnimeTakesEveryRunOfTheAnimation) {
  AddRun(4, 1, 0, 1);
  AddRun(5, 0, 0, 2);
  AddRun(4, 0, 0, 3);
  // Runs are matched by animation number alone: both runs of 4 go, the flow's and the command's,
  // whatever their serials.
  chara.StopAnime(4);
  EXPECT_EQ(SerialsAndPaused(chara), (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST_F(AnimeRuns, PauseAndResumeTheRunsOfAFlow) {
  // The same four runs with the option off and on.
  for (const int drop : {0, 1}) {
    g_SystemData.m_bLegacyPauseAnime = drop;
    chara.m_lstAnimeRun.clear();
    AddRun(1, 1, -4, 2).m_nHold = 5;  // hold + remain - 1 = 0: kept
    AddRun(1, 1, -5, 2).m_nHold = 5;  // -1: dropped with the option
    // With the option, pausing removes a run whose hold + remain - 1 is below 0: 5 - 5 - 1 = -1.
    // The test applies to the paused flow only, so the next run stays although it comes to 0 - 9 -
    // 1 = -10.
    AddRun(1, 1, -9, 3).m_nHold = 0;  // another flow's
    AddRun(1, 0, -9, 3, 1);           // another flow's, paused
    chara.PauseFlowAnime(2);
    const std::vector<std::pair<int, int>> paused =
        drop ? std::vector<std::pair<int, int>>{{2, 1}, {3, 0}, {3, 1}}
             : std::vector<std::pair<int, int>>{{2, 1}, {2, 1}, {3, 0}, {3, 1}};
    EXPECT_EQ(SerialsAndPaused(chara), paused) << "drop " << drop;

    // Resuming clears the flag on the runs of serial 2 only. A run dropped by the pause does not
    // come back, and the other flow's paused run stays paused.
    chara.ResumeFlowAnime(2);
    const std::vector<std::pair<int, int>> resumed =
        drop ? std::vector<std::pair<int, int>>{{2, 0}, {3, 0}, {3, 1}}
             : std::vector<std::pair<int, int>>{{2, 0}, {2, 0}, {3, 0}, {3, 1}};
    EXPECT_EQ(SerialsAndPaused(chara), resumed) << "drop " << drop;
  }
}

}  // namespace

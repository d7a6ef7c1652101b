// Tests of running character-effect and screen-effect states: run modes, loops and time-only entries.
#include <gtest/gtest.h>

#include <vector>

#include "data/records/Database.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/effects/EffectState.h"
#include "support/EffectTables.h"

namespace {

template <class Record>
Record Effect(int kind, int runTime, int start, int end) {
  Record r;
  r.m_nKind = kind;
  r.m_nParam[0] = runTime;
  r.m_nParam[1] = start;
  r.m_nParam[2] = end;
  return r;
}

// Entries: 1 "破裂" 0 -> 6 in one tenth (one per frame); 2 "拡大" at 3 for five tenths (time
// alone); 3 "点滅" for two tenths.
struct EffectSteps : ::testing::Test {
  void SetUp() override {
    g_Database.m_vecCharaEffect = {Effect<cCharaEffectData>(0, 0, 0, 0), Effect<cCharaEffectData>(1, 1, 0, 6),
                                   Effect<cCharaEffectData>(11, 5, 3, 3), Effect<cCharaEffectData>(6, 2, 0, 0)};
    g_Database.m_vecScrEffect = {Effect<cScrEffectData>(0, 0, 0, 0), Effect<cScrEffectData>(4, 1, 0, 3),
                                 Effect<cScrEffectData>(6, 5, 50, 50)};
    PrepareDatabaseTables();
  }
  void TearDown() override { ForgetEffectTables(); }
};

// The values after each frame until Step reports the end (at most `limit` frames).
std::vector<double> RunToEnd(cCharaEffect& effect, int limit) {
  std::vector<double> values;
  for (int i = 0; i < limit; ++i) {
    const int ended = effect.Step();
    values.push_back(effect.m_dValue);
    if (ended) break;
  }
  return values;
}

TEST_F(EffectSteps, RunModesToTheirEnd) {
  struct Case {
    int runMode;
    std::vector<double> values;
  };
  const Case cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 7}},
      {1, {5, 4, 3, 2, 1, 0, -1}},
      // The end of the first half starts the way back at once, from the reversed start.
      {2, {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 0, -1}},
  };
  for (const Case& c : cases) {
    cCharaEffect effect;
    effect.Start(1, c.runMode, 0);
    EXPECT_EQ(effect.m_sIndex, 1);
    EXPECT_EQ(effect.m_nDone, 0);
    EXPECT_EQ(RunToEnd(effect, 100), c.values) << "run mode " << c.runMode;
    EXPECT_EQ(effect.m_bReversed, c.runMode != 0) << "run mode " << c.runMode;
  }
}

TEST_F(EffectSteps, ThereAndBackTurnsAtTheEndOfTheFirstHalf) {
  cCharaEffect effect;
  effect.Start(1, 2, 0);
  for (int i = 0; i < 6; ++i) ASSERT_EQ(effect.Step(), 0);
  effect.m_nDone = 5;
  EXPECT_EQ(effect.Step(), 0);
  EXPECT_EQ(effect.m_bReversed, 1);
  EXPECT_EQ(effect.m_nStart, 6);
  EXPECT_EQ(effect.m_nEnd, 0);
  EXPECT_EQ(effect.m_nDone, 0);
  EXPECT_EQ(effect.Data(), &g_Database.m_vecCharaEffectRev[1]);
}

TEST_F(EffectSteps, LoopsNeverEnd) {
  for (int runMode : {0, 1, 2}) {
    cCharaEffect effect;
    effect.Start(1, runMode, 1);
    int turns = 0, reversed = effect.m_bReversed;
    for (int i = 0; i < 700; ++i) {
      ASSERT_EQ(effect.Step(), 0) << "run mode " << runMode << " frame " << i;
      ASSERT_GE(effect.m_dValue, -1.0);
      ASSERT_LE(effect.m_dValue, 7.0);
      if (effect.m_bReversed != reversed) ++turns;
      reversed = effect.m_bReversed;
    }
    // Only there and back turns round: a looped reverse run stays reversed.
    if (runMode == 2)
      EXPECT_EQ(turns, 100);
    else
      EXPECT_EQ(turns, 0) << "run mode " << runMode;
    EXPECT_EQ(effect.m_bReversed, runMode == 1) << "run mode " << runMode;
  }
}

TEST_F(EffectSteps, StartEqualToEndRunsOnTimeAlone) {
  for (int runMode : {0, 1}) {
    cCharaEffect effect;
    effect.Start(2, runMode, 0);
    const std::vector<double> values = RunToEnd(effect, 100);
    EXPECT_EQ(values.size(), 31u) << "run mode " << runMode;  // five tenths: 5 x 6 + 1 frames
    EXPECT_EQ(values.back(), 3.0) << "the value never moves";
  }
  // The blink kind counts its run time the same way.
  cCharaEffect blink;
  blink.Start(3, 0, 0);
  EXPECT_EQ(RunToEnd(blink, 100).size(), 13u);
}

TEST_F(EffectSteps, ReverseModeStartsFromTheReversedPreparedState) {
  cCharaEffect effect;
  effect.Start(1, 1, 1);
  EXPECT_EQ(effect.m_bReversed, 1);
  EXPECT_EQ(effect.m_dValue, 6.0);
  EXPECT_EQ(effect.Data(), &g_Database.m_vecCharaEffectRev[1]);
  RunToEnd(effect, 7);
  // Restart in mode 1 does not flip: it goes on with the reversed state.
  EXPECT_EQ(effect.m_dValue, 6.0);
  EXPECT_EQ(effect.m_nStart, 6);
  EXPECT_EQ(effect.Data(), &g_Database.m_vecCharaEffectRev[1]);
}

TEST_F(EffectSteps, CopyStateLeavesIndexModeLoopAndDirection) {
  cCharaEffect effect;
  effect.m_sIndex = 3;
  effect.m_nRunMode = 2;
  effect.m_bLoop = 1;
  effect.m_bReversed = 1;
  effect.m_nDone = 7;
  effect.CopyState(g_vecCharaEffectFwd[1]);
  EXPECT_EQ(effect.m_sIndex, 3);
  EXPECT_EQ(effect.m_nRunMode, 2);
  EXPECT_EQ(effect.m_bLoop, 1);
  EXPECT_EQ(effect.m_bReversed, 1);
  EXPECT_EQ(effect.m_nDone, 7);
  EXPECT_EQ(effect.m_nEnd, 6);
  EXPECT_EQ(effect.m_dStep, 1.0);
  EXPECT_EQ(effect.m_DataList, EffectDataList::Loaded);
}

TEST_F(EffectSteps, ScreenEffectEndsOnTheTruncatedValue) {
  // Half a step per frame: 3.5 is still 3, the end comes at 4 (and at -1 on the way down: -0.5
  // truncates to 0).
  struct Case {
    int start, end;
    int frames;
  };
  for (const Case c : {Case{0, 3, 8}, Case{3, 0, 8}}) {
    cScrEffect effect;
    effect.Start(1, c.start < c.end ? 0 : 1, 0);
    int frames = 0;
    while (frames < 100 && !effect.Step(c.start, c.end, 0.5)) ++frames;
    EXPECT_EQ(frames + 1, c.frames) << c.start << " -> " << c.end;
  }
}

TEST_F(EffectSteps, ScreenEffectRunModes) {
  cScrEffect back;
  back.Start(1, 2, 0);
  EXPECT_EQ(back.m_dValue, 0.0);
  int frames = 0;
  // The handler passes the entry it reads: the reversed copy on the way back.
  while (frames < 100) {
    ++frames;
    const int start = back.Data()->m_nParam[1], end = back.Data()->m_nParam[2];
    if (back.Step(start, end, 0.5)) break;
  }
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(back.m_bReversed, 1);

  cScrEffect looped;
  looped.Start(1, 2, 1);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(looped.Step(0, 3, 0.5), 0);

  cScrEffect fixed;
  fixed.Start(2, 1, 0);
  EXPECT_EQ(fixed.m_bFixed, 1);
  frames = 1;
  while (frames < 100 && !fixed.Step(50, 50, 9.0)) ++frames;
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(fixed.m_dValue, 50.0);
}

}  // namespace

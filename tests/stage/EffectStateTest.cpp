// Tests of the prepared character-effect and screen-effect states built from the database at start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/records/Database.h"
#include "stage/objects/RunTimeTables.h"
#include "stage/objects/effects/EffectState.h"
#include "support/EffectTables.h"

namespace {

// Writes the parameters into the leading slots of m_nParam and leaves the others as the record
// sets them up; the expectations below count on those being 0. The list length is not checked, so
// pass at most the five values Params compares.
template <class Record>
Record Effect(int kind, std::vector<int> params) {
  Record r;
  r.m_nKind = kind;
  for (std::size_t i = 0; i < params.size(); ++i) r.m_nParam[i] = params[i];
  return r;
}

// Both record types convert to cEffectKindData, so one helper copies out the five parameters of
// either and lets a test compare them as a whole.
std::vector<int> Params(const cEffectKindData& r) { return {r.m_nParam, r.m_nParam + 5}; }

// The tests fill global lists and tables, so the teardown drops them before the next test prepares
// its own.
struct PreparedEffects : ::testing::Test {
  void TearDown() override { ForgetEffectTables(); }
};

TEST_F(PreparedEffects, CharacterEffectsForwardAndReversed) {
  g_Database.m_vecCharaEffect = {
      Effect<cCharaEffectData>(0, {10, 1, 2}),   // 0 inert
      Effect<cCharaEffectData>(1, {10, 3, 9}),   // 1 interpolates
      Effect<cCharaEffectData>(6, {4, 2}),       // 2 blink: runs on time, nothing exchanged
      Effect<cCharaEffectData>(99, {10, 3, 9}),  // 3 unknown kind: inert
      Effect<cCharaEffectData>(4, {0, 0, 32}),   // 4 damaged run time of 0
      Effect<cCharaEffectData>(11, {5, 4, 4}),   // 5 start equals end: runs on time
      Effect<cCharaEffectData>(-2, {10, 3, 9}),  // 6 negative kind: inert
  };
  // Must follow the filling of the list: the reversed copies and both state tables are built from
  // what it holds now.
  PrepareDatabaseTables();
  ASSERT_EQ(g_vecCharaEffectFwd.size(), 7u);
  ASSERT_EQ(g_vecCharaEffectRev.size(), 7u);
  const auto& fwd = g_vecCharaEffectFwd;
  const auto& rev = g_vecCharaEffectRev;

  // A forward state reads the loaded list and a reversed one the working copy, both at the same
  // index.
  EXPECT_EQ(fwd[1].Data(), &g_Database.m_vecCharaEffect[1]);
  EXPECT_EQ(rev[1].Data(), &g_Database.m_vecCharaEffectRev[1]);
  EXPECT_EQ(fwd[1].m_nStart, 3);
  EXPECT_EQ(fwd[1].m_nEnd, 9);
  EXPECT_EQ(fwd[1].m_dValue, 3.0);
  // A run time of 10 tenths is 10 x 6 = 60 frames, so going from 3 to 9 takes 6 / 60 per frame.
  // The reversed state has the same positive step: the sign does not carry the direction.
  EXPECT_DOUBLE_EQ(fwd[1].m_dStep, 6.0 / 60.0);
  EXPECT_EQ(rev[1].m_nStart, 9);
  EXPECT_EQ(rev[1].m_nEnd, 3);
  EXPECT_EQ(rev[1].m_dValue, 9.0);
  EXPECT_DOUBLE_EQ(rev[1].m_dStep, 6.0 / 60.0);
  // The loaded list keeps the values as stored; the copy holds them exchanged.
  EXPECT_EQ(Params(g_Database.m_vecCharaEffect[1]), (std::vector<int>{10, 3, 9, 0, 0}));
  EXPECT_EQ(Params(g_Database.m_vecCharaEffectRev[1]), (std::vector<int>{10, 9, 3, 0, 0}));

  // A time-only state counts tenths from 0 to its run time of 4 at 1/6 per frame. The stored 2 is
  // neither start nor end, and it stays in its slot in the reversed copy.
  for (const auto* s : {&fwd[2], &rev[2]}) {
    EXPECT_EQ(s->m_nStart, 0);
    EXPECT_EQ(s->m_nEnd, 4);
    EXPECT_DOUBLE_EQ(s->m_dStep, 1.0 / 6.0);
  }
  EXPECT_EQ(Params(g_Database.m_vecCharaEffectRev[2]), (std::vector<int>{4, 2, 0, 0, 0}));

  // Inert entries still know their index and record, but their range and step are 0. Entries 3 and
  // 6 carry the same numbers as entry 1, which shows that the kind decides whether the values are
  // exchanged.
  for (int i : {0, 3, 6}) {
    EXPECT_EQ(fwd[i].m_sIndex, i);
    EXPECT_EQ(rev[i].Data(), &g_Database.m_vecCharaEffectRev[i]);
    EXPECT_EQ(fwd[i].m_nStart, 0);
    EXPECT_EQ(fwd[i].m_nEnd, 0);
    EXPECT_EQ(fwd[i].m_dStep, 0.0);
    EXPECT_EQ(Params(g_Database.m_vecCharaEffectRev[i]), Params(g_Database.m_vecCharaEffect[i])) << i;
  }

  // A run time of 0 counts as 1 tenth: 32 / (1 x 6). Dividing by the stored 0 would give an
  // infinite step.
  EXPECT_TRUE(std::isfinite(fwd[4].m_dStep));
  EXPECT_DOUBLE_EQ(fwd[4].m_dStep, 32.0 / 6.0);

  // With start equal to end a distance-based step would be 0 and the effect would never finish, so
  // the state counts time from 0 to 5 instead.
  EXPECT_DOUBLE_EQ(rev[5].m_dStep, 1.0 / 6.0);
  EXPECT_EQ(rev[5].m_dTime, 0.0);
  EXPECT_EQ(rev[5].m_nRunTime, 5);
}

TEST_F(PreparedEffects, ScreenEffectsForwardAndReversed) {
  g_Database.m_vecScrEffect = {
      Effect<cScrEffectData>(0, {}),
      Effect<cScrEffectData>(1, {10, 1, 2, 3, 4}),    // move: both points exchanged
      Effect<cScrEffectData>(2, {10, 5, 6}),          // shake: nothing exchanged
      Effect<cScrEffectData>(8, {10, 7, 8}),          // blink: nothing exchanged
      Effect<cScrEffectData>(4, {10, 0, 640, 15}),    // split: start and end exchanged
      Effect<cScrEffectData>(6, {10, 50, 50, 4, 8}),  // wave with start equal to end: on time
      Effect<cScrEffectData>(14, {10, 1, 2}),         // unknown kind: inert
      Effect<cScrEffectData>(9, {0, 0, 60}),          // damaged run time of 0
  };
  PrepareDatabaseTables();
  const auto& fwd = g_vecScrEffectFwd;
  const auto& rev = g_vecScrEffectRev;
  const auto& copy = g_Database.m_vecScrEffectRev;

  // The two points swap as pairs: (1, 2) and (3, 4) become (3, 4) and (1, 2). The work values
  // start at the first point of the record read, and the step counts time at 1/6 per frame.
  EXPECT_EQ(Params(copy[1]), (std::vector<int>{10, 3, 4, 1, 2}));
  EXPECT_EQ(fwd[1].m_nWork1, 1);
  EXPECT_EQ(fwd[1].m_nWork2, 2);
  EXPECT_EQ(rev[1].m_nWork1, 3);
  EXPECT_EQ(rev[1].m_nWork2, 4);
  EXPECT_DOUBLE_EQ(rev[1].m_dStep, 1.0 / 6.0);

  EXPECT_EQ(Params(copy[2]), Params(g_Database.m_vecScrEffect[2]));
  EXPECT_EQ(Params(copy[3]), Params(g_Database.m_vecScrEffect[3]));
  EXPECT_DOUBLE_EQ(rev[3].m_dStep, 1.0 / 6.0);

  // Only slots 1 and 2 change places; the 15 in slot 3 stays. The step is 640 / (10 x 6) in the
  // reversed run as well.
  EXPECT_EQ(Params(copy[4]), (std::vector<int>{10, 640, 0, 15, 0}));
  EXPECT_EQ(fwd[4].m_dValue, 0.0);
  EXPECT_EQ(rev[4].m_dValue, 640.0);
  EXPECT_DOUBLE_EQ(rev[4].m_dStep, 640.0 / 60.0);
  EXPECT_EQ(rev[4].m_bFixed, 0);

  // Start and end are both 50, so the state is marked fixed and runs for its 10 tenths by time.
  EXPECT_EQ(fwd[5].m_bFixed, 1);
  EXPECT_EQ(fwd[5].m_nRunTime, 10);
  EXPECT_DOUBLE_EQ(fwd[5].m_dStep, 1.0 / 6.0);

  EXPECT_EQ(fwd[6].m_sIndex, 6);
  EXPECT_EQ(fwd[6].m_dStep, 0.0);
  EXPECT_EQ(Params(copy[6]), Params(g_Database.m_vecScrEffect[6]));

  // As with character effects, a run time of 0 is taken as 1 tenth: 60 / (1 x 6).
  EXPECT_DOUBLE_EQ(fwd[7].m_dStep, 60.0 / 6.0);
}

TEST_F(PreparedEffects, PreparedOnceWhateverCallsTheStartUpStep) {
  g_Database.m_vecCharaEffect = {Effect<cCharaEffectData>(0, {}), Effect<cCharaEffectData>(2, {10, 3, 9, 4})};
  g_Database.m_vecScrEffect = {Effect<cScrEffectData>(0, {}), Effect<cScrEffectData>(1, {10, 1, 2, 3, 4})};
  PrepareDatabaseTables();
  // Exchanging the values a second time would bring back 3 and 9, so the repeated call must leave
  // the reversed copies as the first one made them.
  PrepareDatabaseTables();
  EXPECT_EQ(Params(g_Database.m_vecCharaEffectRev[1]), (std::vector<int>{10, 9, 3, 4, 0}));
  EXPECT_EQ(g_vecCharaEffectRev[1].m_nStart, 9);
  EXPECT_EQ(g_vecCharaEffectFwd[1].m_nStart, 3);
  EXPECT_EQ(Params(g_Database.m_vecScrEffectRev[1]), (std::vector<int>{10, 3, 4, 1, 2}));
  EXPECT_EQ(g_vecScrEffectRev[1].m_nWork1, 3);
  // The states point into the lists they were prepared from.
  EXPECT_EQ(g_vecCharaEffectRev[1].Data(), &g_Database.m_vecCharaEffectRev[1]);
  EXPECT_EQ(g_vecScrEffectFwd[1].Data(), &g_Database.m_vecScrEffect[1]);
}

TEST_F(PreparedEffects, StatesReadTheirEntriesAfterTheListsMoveAndNothingOutsideThem) {
  g_Database.m_vecCharaEffect = {Effect<cCharaEffectData>(0, {}), Effect<cCharaEffectData>(1, {10, 3, 9})};
  g_Database.m_vecScrEffect = {Effect<cScrEffectData>(0, {}), Effect<cScrEffectData>(4, {10, 0, 640})};
  PrepareDatabaseTables();
  // Kept only to compare addresses; once the lists move these pointers must not be read through.
  const cCharaEffectData* charaCopy = g_Database.m_vecCharaEffectRev.data();
  const cScrEffectData* scrCopy = g_Database.m_vecScrEffectRev.data();
  // Larger lists than their storage holds: the working copies made again move too.
  g_Database.m_vecCharaEffect.resize(64);
  g_Database.m_vecScrEffect.resize(64);
  // Only the working copies are made again, not the states, so the checks below use states
  // prepared before the move.
  g_Database.MakeWorkingCopies();
  ASSERT_NE(g_Database.m_vecCharaEffectRev.data(), charaCopy);
  ASSERT_NE(g_Database.m_vecScrEffectRev.data(), scrCopy);

  // Data() has to find the record from the list and index at each call; a pointer stored at
  // preparation would still lead to the old storage.
  EXPECT_EQ(g_vecCharaEffectFwd[1].Data(), &g_Database.m_vecCharaEffect[1]);
  EXPECT_EQ(g_vecCharaEffectRev[1].Data(), &g_Database.m_vecCharaEffectRev[1]);
  EXPECT_EQ(g_vecScrEffectFwd[1].Data(), &g_Database.m_vecScrEffect[1]);
  EXPECT_EQ(g_vecScrEffectRev[1].Data(), &g_Database.m_vecScrEffectRev[1]);
  EXPECT_EQ(g_vecCharaEffectFwd[1].Data()->m_nKind, 1);
  EXPECT_EQ(g_vecScrEffectRev[1].Data()->m_nKind, 4);

  // Lists that no longer hold an entry give nothing for it; the entries they hold stay found.
  g_Database.m_vecCharaEffect.resize(1);
  g_Database.m_vecScrEffectRev.clear();
  EXPECT_EQ(g_vecCharaEffectFwd[1].Data(), nullptr);
  EXPECT_EQ(g_vecCharaEffectFwd[0].Data(), &g_Database.m_vecCharaEffect[0]);
  EXPECT_EQ(g_vecCharaEffectRev[1].Data(), &g_Database.m_vecCharaEffectRev[1]);
  EXPECT_EQ(g_vecScrEffectRev[0].Data(), nullptr);
  EXPECT_EQ(g_vecScrEffectFwd[1].Data(), &g_Database.m_vecScrEffect[1]);

  // A copy is cleared, so the prepared table keeps its state.
  cCharaEffect cleared = g_vecCharaEffectRev[1];
  cleared.Clear();
  EXPECT_EQ(cleared.Data(), nullptr);
}

}  // namespace

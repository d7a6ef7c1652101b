// Tests of the frame-sequence player: loops, stays, ends, switches and locked frames.
#include <gtest/gtest.h>

#include <vector>

#include "stage/objects/AnimeSeq.h"

namespace {

// Each Next call counts its tick before it answers, so the first entry is the state after one
// tick. The pattern that Set puts up is not in the list.
std::vector<int> Ticks(cAnimeSeq& seq, int ticks) {
  std::vector<int> out;
  for (int i = 0; i < ticks; ++i) out.push_back(seq.Next());
  return out;
}

// The forced Set starts animation 0 at its first frame without using a tick. That frame therefore
// fills one result fewer than its wait: {0, 2, 0} gives a single 0, and {4, 1, 0} gives no 4.
cAnimeSeq Make(std::vector<FrameTable> tables) {
  cAnimeSeq seq;
  seq.Build(tables);
  seq.Set(0, 1);
  return seq;
}

// A negative pattern is a control frame: -2 returns to the first frame, -1 holds the last pattern,
// and -4 is itself returned from then on.
TEST(AnimeSeq, ControlFramesOverTicks) {
  struct Case {
    const char* name;
    FrameTable table;
    std::vector<int> patterns;  // results of successive Next calls
  };
  const Case cases[] = {
      {"loop", {{0, 2, 0}, {1, 2, 0}, {-2, 0, 0}}, {0, 1, 1, 0, 0, 1, 1, 0}},
      {"stay on the last frame", {{4, 1, 0}, {5, 2, 0}, {-1, 0, 0}}, {5, 5, 5, 5, 5, 5}},
      {"end is reported and kept", {{4, 1, 0}, {5, 2, 0}, {-4, 0, 0}}, {5, 5, -4, -4, -4}},
      {"waits of zero advance every tick", {{7, 0, 1}, {8, 0, 1}, {-2, 0, 1}}, {8, 7, 8, 7}},
      {"terminator alone ends at once", {{-4, 0, 0}}, {-4, -4}},
      {"loop entry alone stays", {{-2, 0, 1}}, {-2, -2}},
      {"a table without control frame ends after its last frame", {{3, 1, 0}, {9, 1, 0}}, {9, -4, -4}},
      {"an empty table ends", {}, {-4}},
      {"frames after the first control frame are dropped", {{1, 1, 0}, {-4, 0, 0}, {2, 1, 0}}, {-4, -4}},
  };
  for (const Case& c : cases) {
    cAnimeSeq seq = Make({c.table});
    EXPECT_EQ(Ticks(seq, static_cast<int>(c.patterns.size())), c.patterns) << c.name;
  }
}

TEST(AnimeSeq, LongWaitsHoldEachPattern) {
  cAnimeSeq seq = Make({{{0, 15, 0}, {1, 15, 0}, {-2, 0, 0}}});
  std::vector<int> got = Ticks(seq, 60);
  // The 14th call (tick 13) still gives 0, the 15th completes the wait and gives 1, and the 30th
  // loops back to 0.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(got[i], ((i + 1) / 15) % 2) << "tick " << i;
}

// In a -3 frame the second field names the animation to go to. The switch costs no tick: the first
// call leaves pattern 1 and already returns 6.
TEST(AnimeSeq, SwitchStartsTheNamedAnimation) {
  cAnimeSeq seq = Make({{{1, 1, 0}, {-3, 1, 0}}, {{6, 2, 0}, {-4, 0, 0}}});
  EXPECT_EQ(Ticks(seq, 4), (std::vector<int>{6, 6, -4, -4}));
  EXPECT_EQ(seq.m_nAnime, 1);
}

TEST(AnimeSeq, LockedFrameRefusesUnforcedChange) {
  // The third field locks a frame. Set then returns 0 and changes nothing unless its second
  // argument forces it.
  cAnimeSeq seq = Make({{{1, 5, 1}, {-2, 0, 1}}, {{2, 5, 0}, {-4, 0, 0}}});
  EXPECT_EQ(seq.Set(1, 0), 0);
  EXPECT_EQ(seq.m_nAnime, 0);
  EXPECT_EQ(seq.Set(1, 1), 1);
  EXPECT_EQ(seq.Get(), 2);
  EXPECT_EQ(seq.Set(0, 0), 1);  // the frame of animation 1 is not locked
}

TEST(AnimeSeq, ChangeKeepsTheRunningAnimation) {
  cAnimeSeq seq = Make({{{1, 1, 0}, {2, 1, 0}, {-2, 0, 0}}, {{5, 1, 0}, {-4, 0, 0}}});
  seq.Next();
  // Change reports success here too, though it leaves the running animation alone.
  EXPECT_EQ(seq.Change(0, 0), 1);
  EXPECT_EQ(seq.m_nFrame, 1);  // not restarted
  EXPECT_EQ(seq.Set(0, 0), 1);
  EXPECT_EQ(seq.m_nFrame, 0);  // Set restarts
  EXPECT_EQ(seq.Change(1, 0), 1);
  EXPECT_EQ(seq.Get(), 5);
}

// Without Build there is nothing to play, yet Set still accepts an animation number.
TEST(AnimeSeq, NoFrameListsGiveZero) {
  cAnimeSeq seq;
  EXPECT_EQ(seq.Next(), 0);
  EXPECT_EQ(seq.Get(), 0);
  EXPECT_EQ(seq.Set(3, 0), 1);
}

}  // namespace

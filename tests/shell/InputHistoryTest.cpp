// The run-length input history and the per-key transition lists.
#include <vector>

#include "InputDevices.h"

namespace inputtest {
namespace {

// Feeds direction and button words into a cInput one frame at a time and reads the past back in
// two forms. PushInputHistory extends or starts a run in the ring of a channel, 0 for directions
// and 1 for buttons, and GetInputAgo counts frames back through those runs. RecordTransitions
// instead keeps lists of how long a key or combination was held or released. Both take
// m_wDirection and m_wButton as they stand, so a poll or an assignment has to come first in a
// frame.
TEST_F(InputTest, ConstantInputStaysInOneRun) {
  cInput& input = Player();
  Key(SDL_SCANCODE_DOWN, true);
  Key(SDL_SCANCODE_C, true);
  for (int f = 0; f < 40; ++f) {
    Poll();
    input.PushInputHistory();
  }
  EXPECT_EQ(input.GetInputAgo(0, 0), INPUT_DOWN);
  EXPECT_EQ(input.GetInputAgo(0, 39), INPUT_DOWN);
  EXPECT_EQ(input.GetInputAgo(1, 39), 4);
  EXPECT_EQ(input.GetInputAgo(0, 40), 0) << "before the first frame nothing was held";
  EXPECT_EQ(input.GetInputAgo(2, 0), 0) << "no such channel";
  EXPECT_EQ(input.GetInputAgo(-1, 0), 0) << "no such channel";
}

// The value the history should give n frames back: the recorded frame when it lies within the
// newest 32 runs, else 0.
int Expected(const std::vector<int>& frames, int n) {
  const int last = static_cast<int>(frames.size()) - 1;
  if (n > last) return 0;
  // A step from f to f - 1 enters an older run when the two words differ. For frames 1, 1, 4 and n
  // = 2 the count reaches 2 at the step from 4 to 1 and stays there.
  int runs = 1;
  for (int f = last; f > last - n; --f)
    if (frames[static_cast<std::size_t>(f)] != frames[static_cast<std::size_t>(f - 1)]) ++runs;
  return runs <= INPUT_HISTORY_SIZE ? frames[static_cast<std::size_t>(last - n)] : 0;
}

TEST_F(InputTest, HistoryReachesBackOverWrappedRing) {
  cInput& input = Player();
  std::vector<int> frames;
  // 50 runs of lengths 1 to 4 cycle the 32-entry ring more than once.
  for (int run = 0; run < 50; ++run) {
    const int word = (run % 2 == 0) ? INPUT_LEFT : (run % 3 == 0 ? INPUT_UP : INPUT_RIGHT | INPUT_DOWN);
    for (int i = 0; i <= run % 4; ++i) {
      input.m_wDirection = static_cast<std::int16_t>(word);
      input.m_wButton = static_cast<std::int16_t>(run % 5 == 0 ? 0 : 1 << (run % 8));
      input.PushInputHistory();
      frames.push_back(word);
    }
  }
  // The newest 32 runs, 18 to 49, cover 80 of the 123 frames: n = 79 still finds its word, 80 to
  // 122 ask for overwritten runs and 123 to 127 lie before the first frame.
  for (int n = 0; n < static_cast<int>(frames.size()) + 5; ++n)
    EXPECT_EQ(input.GetInputAgo(0, n), Expected(frames, n)) << n << " frames ago";
  input.ClearHistory();
  EXPECT_EQ(input.GetInputAgo(0, 0), 0);
  EXPECT_EQ(input.m_nHistoryPos[0], 0);
}

TEST_F(InputTest, HistoryRunCountStopsAtItsLimit) {
  cInput& input = Player();
  input.m_wDirection = INPUT_UP;
  input.PushInputHistory();
  // Setting the count by hand reaches the limit without two billion pushes. The next push of the
  // same word has to leave it there, since one more would overflow.
  input.m_History[0][input.m_nHistoryPos[0]].nFrames = INT32_MAX;
  input.PushInputHistory();
  EXPECT_EQ(input.m_History[0][input.m_nHistoryPos[0]].nFrames, INT32_MAX);
  EXPECT_EQ(input.GetInputAgo(0, INT32_MAX - 1), INPUT_UP);
  EXPECT_EQ(input.GetInputAgo(0, INT32_MAX), 0);
}

TEST_F(InputTest, TransitionListsRecordPressesNewestFirst) {
  cInput& input = Player();
  // Three frames of up-left with button 2, then two of nothing.
  for (int f = 0; f < 5; ++f) {
    input.m_wDirection = static_cast<std::int16_t>(f < 3 ? INPUT_UP | INPUT_LEFT : 0);
    input.m_wButton = static_cast<std::int16_t>(f < 3 ? 2 : 0);
    input.RecordTransitions();
  }
  auto head = [](const std::vector<INPUTTRANSITION>& list, int i) {
    return std::pair{list[static_cast<std::size_t>(i)].nState, list[static_cast<std::size_t>(i)].nFrames};
  };
  const auto& dir = input.m_vecDirTransition;
  const auto& btn = input.m_vecButtonTransition;
  using P = std::pair<int, int>;
  // List 5 saw state 1 on frames 0 to 2 and state 0 on frames 3 and 4, and a change of state puts
  // a new entry in front.
  EXPECT_EQ(head(dir[5], 0), (P{0, 2})) << "up-left released for two frames";
  EXPECT_EQ(head(dir[5], 1), (P{1, 3})) << "after three frames held";
  EXPECT_EQ(head(dir[1], 0), (P{0, 5})) << "plain left never matched the diagonal";
  EXPECT_EQ(head(dir[9], 1), (P{1, 3})) << "any direction is a bit test";
  EXPECT_EQ(head(dir[0], 0), (P{1, 2}));
  EXPECT_EQ(head(dir[0], 1), (P{0, 3}));
  EXPECT_EQ(head(btn[2], 1), (P{1, 3}));
  EXPECT_EQ(head(btn[0], 0), (P{1, 2}));
  EXPECT_EQ(head(btn[1], 0), (P{0, 5}));
  for (const auto& list : dir) EXPECT_EQ(list.size(), 32u);
  for (const auto& list : btn) EXPECT_EQ(list.size(), 32u);
}

TEST_F(InputTest, TransitionListKeepsThe32Newest) {
  std::vector<INPUTTRANSITION> list(INPUT_TRANSITION_SIZE);
  // The bit changes on each frame after the first, so entries last one frame and the list ends up
  // with frames 8 to 39. The back entry, frame 8, has the bit clear.
  for (int f = 0; f < 40; ++f) cInput::RecordTransition(list, f % 2, 1, true);
  ASSERT_EQ(list.size(), 32u);
  EXPECT_EQ(list.front().nState, 1);  // frame 39 had the bit
  EXPECT_EQ(list.back().nState, 0);
  for (const INPUTTRANSITION& entry : list) EXPECT_EQ(entry.nFrames, 1);
  list.front().nFrames = INT32_MAX;
  cInput::RecordTransition(list, 1, 1, true);
  EXPECT_EQ(list.front().nFrames, INT32_MAX);

  cInput& input = Player();
  input.m_wDirection = INPUT_LEFT;
  input.RecordTransitions();
  input.ResetTransitions();
  for (const auto& entry : input.m_vecDirTransition[1]) EXPECT_EQ(entry.nFrames, 0);
}

}  // namespace
}  // namespace inputtest

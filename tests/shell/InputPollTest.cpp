// The fixed-mapping poll, direction numbers, key repeat and the button latch.
#include <vector>

#include "InputDevices.h"

namespace inputtest {
namespace {

// Checks the chain a frame's input goes through: the fixed poll builds the direction word, its
// number and the button word from the keys, then UpdateKeyRepeat and UpdateButtonLatch thin those
// words out in place. Because the two filters overwrite m_wDirection and m_wButton, a frame has to
// poll or assign the word again before it calls them. What they remember between frames lives in
// the cInput, so a test that needs a fresh start uses a new object or feeds in a frame with
// nothing held.
struct FixedCase {
  std::vector<SDL_Scancode> keys;
  int direction;
  int number;
  int buttons;
};

TEST_F(InputTest, FixedPollReadsArrowsAndLetters) {
  const FixedCase cases[] = {
      {{}, 0, 5, 0},
      {{SDL_SCANCODE_LEFT}, 1, 4, 0},
      {{SDL_SCANCODE_RIGHT}, 2, 6, 0},
      {{SDL_SCANCODE_UP}, 4, 2, 0},
      {{SDL_SCANCODE_DOWN}, 8, 8, 0},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, 5, 1, 0},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, 10, 9, 0},
      // Opposite directions together: both bits, and the steps cancel.
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 3, 5, 0},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, 12, 5, 0},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, 7, 2, 0},
      {{SDL_SCANCODE_Z}, 0, 5, 1},
      {{SDL_SCANCODE_X, SDL_SCANCODE_V}, 0, 5, 2 | 8},
      {{SDL_SCANCODE_F, SDL_SCANCODE_LEFT}, 1, 4, 128},
      {{SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D,
        SDL_SCANCODE_F},
       0,
       5,
       255},
      // Keys outside the mapping change nothing.
      {{SDL_SCANCODE_Q, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_4}, 0, 5, 0},
  };
  for (const FixedCase& c : cases) {
    // A case lists the full set of held keys, so those of the case before must go first.
    plat::ReleaseAllKeys();
    for (SDL_Scancode key : c.keys) Key(key, true);
    ASSERT_EQ(Poll(), 1);
    SCOPED_TRACE(::testing::Message() << "direction " << c.direction << " buttons " << c.buttons);
    EXPECT_EQ(Player().m_wDirection, c.direction);
    EXPECT_EQ(Player().m_nDirection, c.number);
    EXPECT_EQ(Player().m_wButton, c.buttons);
  }
}

TEST_F(InputTest, ReleasedKeysLeaveNothingHeld) {
  Key(SDL_SCANCODE_LEFT, true);
  Key(SDL_SCANCODE_Z, true);
  Poll();
  Key(SDL_SCANCODE_LEFT, false);
  Key(SDL_SCANCODE_Z, false);
  Poll();
  EXPECT_EQ(Player().m_wDirection, 0);
  EXPECT_EQ(Player().m_nDirection, 5);
  EXPECT_EQ(Player().m_wButton, 0);
}

// A poll called in the other mode returns 0 and leaves the direction word at 0 although Right is
// held, so a caller can tell that nothing was read.
TEST_F(InputTest, PollsOnlyInTheirOwnMode) {
  Key(SDL_SCANCODE_RIGHT, true);
  g_KeyConfig.nMode = 1;
  EXPECT_EQ(Player().PollInputFixed(0, 3, 60), 0);
  EXPECT_EQ(Player().m_wDirection, 0);
  g_KeyConfig.nMode = 0;
  EXPECT_EQ(Player().PollInputConfig(1, 60), 0);
  EXPECT_EQ(Player().m_wDirection, 0);
  EXPECT_EQ(Player().PollInputFixed(0, 3, 60), 1);
  EXPECT_EQ(Player().m_wDirection, INPUT_RIGHT);
}

TEST_F(InputTest, DirToNumpadLetsLeftAndUpWin) {
  // The index is the direction word: left 1, right 2, up 4, down 8. Opposites don't cancel here as
  // they do in the poll's own number: word 3 gives 4 instead of 5, and word 15 gives 1.
  const int expected[16] = {5, 4, 6, 4, 2, 1, 3, 1, 8, 7, 9, 7, 2, 1, 3, 1};
  for (int word = 0; word < 16; ++word) EXPECT_EQ(cInput::DirToNumpad(word), expected[word]) << word;
}

// Frames on which a direction held from frame 0 passes the repeat.
std::vector<int> RepeatFrames(cInput& input, int frames, int bit) {
  std::vector<int> passed;
  for (int f = 0; f < frames; ++f) {
    // The word is set again on each frame because UpdateKeyRepeat clears the bit on frames it
    // holds back; without this the next frame would look like a release.
    input.m_wDirection = static_cast<std::int16_t>(bit);
    input.UpdateKeyRepeat();
    if (input.m_wDirection & bit) passed.push_back(f);
  }
  return passed;
}

TEST_F(InputTest, HeldDirectionRepeatsAfterDelayThenEveryInterval) {
  cInput& input = Player();
  EXPECT_EQ(RepeatFrames(input, 43, INPUT_DOWN), (std::vector<int>{0, 18, 24, 30, 36, 42}));
  // Released for a frame, then held again: reported at once, then after the full delay.
  input.m_wDirection = 0;
  input.UpdateKeyRepeat();
  EXPECT_EQ(RepeatFrames(input, 25, INPUT_DOWN), (std::vector<int>{0, 18, 24}));

  cInput other;
  other.SetRepeat(3, 2);
  // Repeats fall on multiples of the interval counted from the press, once the delay is reached.
  // With delay 3 and interval 2, frame 3 is no multiple, so the first repeat is frame 4.
  EXPECT_EQ(RepeatFrames(other, 10, INPUT_LEFT), (std::vector<int>{0, 4, 6, 8}));
}

TEST_F(InputTest, RepeatKeepsAxesApartAndRemembersFourFrames) {
  cInput& input = Player();
  const int words[] = {INPUT_LEFT, INPUT_LEFT, INPUT_LEFT | INPUT_UP, INPUT_LEFT | INPUT_UP, INPUT_RIGHT | INPUT_UP};
  // A held direction stays silent while a new one on the other axis is reported at once: on frame
  // 2 left is old and up is new, so only up remains.
  const int reported[] = {INPUT_LEFT, 0, INPUT_UP, 0, INPUT_RIGHT};
  for (int f = 0; f < 5; ++f) {
    input.m_wDirection = static_cast<std::int16_t>(words[f]);
    input.UpdateKeyRepeat();
    EXPECT_EQ(input.m_wDirection, reported[f]) << "frame " << f;
  }
  // The raw words of the last four frames, newest in the low nibble.
  EXPECT_EQ(static_cast<std::uint16_t>(input.m_wPrevDirection), 0x1556);
}

TEST_F(InputTest, RepeatSurvivesLongHoldsAndZeroInterval) {
  cInput input;
  input.SetRepeat(18, 0);  // treated as an interval of one frame
  EXPECT_EQ(RepeatFrames(input, 21, INPUT_UP), (std::vector<int>{0, 18, 19, 20}));
  input.SetRepeat(18, 6);
  // Up is still held from the calls above, so this continues a long hold with the vertical counter
  // about to overflow. Twelve frames at an interval of 6 must give two passes, and a counter that
  // stays at 18 or more shows the delay isn't served again.
  input.m_nRepeatV = INT32_MAX - 1;
  int passes = 0;
  for (int f = 0; f < 12; ++f) {
    input.m_wDirection = INPUT_UP;
    input.UpdateKeyRepeat();
    passes += (input.m_wDirection & INPUT_UP) != 0;
  }
  EXPECT_EQ(passes, 2);
  EXPECT_GE(input.m_nRepeatV, 18);
}

TEST_F(InputTest, HeldButtonPassesTheLatchOnce) {
  cInput& input = Player();
  Key(SDL_SCANCODE_X, true);
  std::vector<int> seen;
  for (int f = 0; f < 10; ++f) {
    Poll();
    input.UpdateButtonLatch(0);
    seen.push_back(input.m_wButton);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A second button pressed while the first is held is swallowed too.
  Key(SDL_SCANCODE_Z, true);
  Poll();
  input.UpdateButtonLatch(0);
  EXPECT_EQ(input.m_wButton, 0);
  // The latch opens on a frame with no button down; after that a press of Z counts as new.
  Key(SDL_SCANCODE_X, false);
  Key(SDL_SCANCODE_Z, false);
  Poll();
  input.UpdateButtonLatch(0);
  EXPECT_EQ(input.m_bLatch, 0);
  Key(SDL_SCANCODE_Z, true);
  Poll();
  input.UpdateButtonLatch(0);
  EXPECT_EQ(input.m_wButton, 1);
}

TEST_F(InputTest, LatchWatchesOnlyItsMask) {
  cInput& input = Player();
  input.m_wButton = 2 | 4;
  input.UpdateButtonLatch(1);
  EXPECT_EQ(input.m_bLatch, 0);
  EXPECT_EQ(input.m_wButton, 6);
  input.m_wButton = 1 | 4;
  input.UpdateButtonLatch(1);
  EXPECT_EQ(input.m_wButton, 5);
  // The latch closed on the frame before, when button 1 passed once. Now its bit is removed and
  // the unwatched one stays: 5 without 1 is 4.
  input.m_wButton = 1 | 4;
  input.UpdateButtonLatch(1);
  EXPECT_EQ(input.m_wButton, 4) << "only masked buttons read as released";
}

}  // namespace
}  // namespace inputtest

// The input record of a player: directions and buttons polled once per frame, with repeat, latch, history and transitions.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/Joystick.h"

// Direction word bits.
enum : std::int16_t { INPUT_LEFT = 1, INPUT_RIGHT = 2, INPUT_UP = 4, INPUT_DOWN = 8 };

constexpr int INPUT_HISTORY_SIZE = 32;     // runs kept per history channel
constexpr int INPUT_TRANSITION_SIZE = 32;  // entries of every transition list
constexpr int INPUT_DIR_LISTS = 10;        // neutral, 4 directions, 4 diagonals, any direction
constexpr int INPUT_BUTTON_LISTS = 9;      // no button, buttons 1 to 8
constexpr int INPUT_JOY_BUTTONS = 8;
constexpr int INPUT_DIR_NEUTRAL = 5;  // direction number: the numeric keypad's layout

struct INPUTHISTORY {
  std::int16_t nValue = 0;
  std::int32_t nFrames = 0;
};

struct INPUTTRANSITION {
  std::int32_t nState = 0;  // 1 active, 0 not
  std::int32_t nFrames = 0;
};

class cInput {
 public:
  cInput();

  // Polls with the fixed mapping (arrows and Z X C V A S D F, the given joystick); sources bit 1
  // joystick, bit 2 keyboard. 0 (nothing done) while the key configuration's mode is not 0.
  int PollInputFixed(int joystick, int sources, int retry);
  // Polls with the key configuration's table. 0 (nothing done) while its mode is 0. The table
  // holds one player's entries, so only players >= 1 matters.
  int PollInputConfig(int players, int retry);

  static bool TestJoyAxis(const plat::JoyInfo& joy, int code);
  static int DirToNumpad(int direction);

  void InitJoyButtons();
  void ClearDirection();
  void ClearButtons();

  void SetRepeat(int delay, int interval);
  void UpdateKeyRepeat();
  void UpdateButtonLatch(int mask);

  void ClearHistory();
  void PushInputHistory();
  // The value of channel 0 (directions) or 1 (buttons) the given number of frames ago.
  std::int16_t GetInputAgo(int channel, int frames) const;

  void ResetTransitions();
  void RecordTransitions();
  static void RecordTransition(std::vector<INPUTTRANSITION>& list, int value, int test, bool bitTest);

  std::int16_t m_wDirection = 0;      // INPUT_LEFT | INPUT_RIGHT | INPUT_UP | INPUT_DOWN
  std::int16_t m_wButton = 0;         // bit i: button i + 1
  std::int16_t m_wPrevDirection = 0;  // the last four frames' direction words, newest in the low nibble
  INPUTHISTORY m_History[2][INPUT_HISTORY_SIZE];
  std::int32_t m_nHistoryPos[2] = {0, 0};
  std::vector<std::vector<INPUTTRANSITION>> m_vecDirTransition;     // INPUT_DIR_LISTS lists, newest first
  std::vector<std::vector<INPUTTRANSITION>> m_vecButtonTransition;  // INPUT_BUTTON_LISTS lists, newest first
  std::int32_t m_nDirection = INPUT_DIR_NEUTRAL;                    // 5 neutral, -1 left, +1 right, -3 up, +3 down
  std::int32_t m_nRepeatH = 0;
  std::int32_t m_nRepeatV = 0;
  std::int32_t m_nRepeatDelay = 18;
  std::int32_t m_nRepeatInterval = 6;
  std::int32_t m_bLatch = 0;
  std::uint16_t m_wJoyButton[INPUT_JOY_BUTTONS] = {};
  // One read state per joystick: a joystick that cannot be read must not hold up the others.
  struct JoyState {
    std::int32_t bOk = 0;     // the last read succeeded
    std::int32_t nRetry = 0;  // frames until the next try after a failure
  } m_Joy[plat::kJoystickSlots];

 private:
  bool ReadJoystick(int joystick, int retry, plat::JoyInfo& joy);
};

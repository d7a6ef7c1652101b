// Polling the keyboard and joysticks into cInput, and the views derived from it.
#include "shell/Input.h"

#include <algorithm>
#include <climits>

#include "platform/input/Keyboard.h"
#include "shell/KeyConfig.h"

namespace {

// Buttons 1 to 8 of the fixed mapping.
constexpr int kFixedButtonKeys[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

// Steps of the direction number for left, right, up, down.
constexpr int kDirectionStep[4] = {-1, +1, -3, +3};
constexpr int kDirectionBit[4] = {INPUT_LEFT, INPUT_RIGHT, INPUT_UP, INPUT_DOWN};

// The word each direction list tests for equality; the last list is "any direction" (a bit test).
constexpr int kDirListWord[INPUT_DIR_LISTS] = {0, 1, 2, 4, 8, 5, 9, 6, 10, 15};

void CountFrame(std::int32_t& frames) {
  if (frames < INT32_MAX) ++frames;
}

// One axis of the key repeat: bits of the direction word, its counter, last frame's raw bits.
void RepeatAxis(std::int16_t& direction, int bits, int previous, std::int32_t& counter, int delay, int interval) {
  if ((direction & bits) != (previous & bits)) {
    counter = 0;
    return;
  }
  // Stepping back a whole interval keeps the phase, so a direction held for months cannot
  // overflow the counter.
  if (static_cast<long long>(counter) >= static_cast<long long>(delay) + interval) counter -= interval;
  ++counter;
  if (counter < delay || counter % interval != 0) direction = static_cast<std::int16_t>(direction & ~bits);
}

}  // namespace

cInput::cInput() {
  InitJoyButtons();
  ResetTransitions();
}

void cInput::InitJoyButtons() {
  for (int i = 0; i < INPUT_JOY_BUTTONS; ++i) m_wJoyButton[i] = static_cast<std::uint16_t>(1u << i);
}

void cInput::ClearDirection() {
  m_wDirection = 0;
  m_wButton = 0;
  m_nDirection = INPUT_DIR_NEUTRAL;
}

void cInput::ClearButtons() { m_wButton = 0; }

bool cInput::ReadJoystick(int joystick, int retry, plat::JoyInfo& joy) {
  if (joystick < 0 || joystick >= plat::kJoystickSlots) return false;
  JoyState& state = m_Joy[joystick];
  if (!state.bOk && --state.nRetry > 0) return false;
  if (plat::JoyGetPosEx(static_cast<UINT>(joystick), joy) == plat::JOYERR_NOERROR) {
    state.bOk = 1;
    return true;
  }
  state.bOk = 0;
  state.nRetry = 2 * retry;
  return false;
}

bool cInput::TestJoyAxis(const plat::JoyInfo& joy, int code) {
  switch (code) {
    case JOYAXIS_LEFT: return joy.dwXpos <= 10000;
    case JOYAXIS_RIGHT: return joy.dwXpos >= 55535;
    case JOYAXIS_UP: return joy.dwYpos <= 10000;
    case JOYAXIS_DOWN: return joy.dwYpos >= 55535;
    default: return false;
  }
}

int cInput::DirToNumpad(int direction) {
  int number = INPUT_DIR_NEUTRAL;
  if (direction & INPUT_LEFT)
    number -= 1;
  else if (direction & INPUT_RIGHT)
    number += 1;
  if (direction & INPUT_UP)
    number -= 3;
  else if (direction & INPUT_DOWN)
    number += 3;
  return number;
}

int cInput::PollInputFixed(int joystick, int sources, int retry) {
  if (g_KeyConfig.nMode != 0) return 0;
  // Taken whatever the sources: the rest of the frame reads its keys from this copy.
  const plat::KeyboardState& keys = plat::TakeKeyboardFrame();
  // Starting from nothing held: a joystick that was not read (or no keyboard) must not leave
  // last frame's input standing.
  ClearDirection();
  plat::JoyInfo joy;
  if ((sources & 1) && ReadJoystick(joystick, retry, joy)) {
    if (joy.dwXpos <= 10000) {
      m_wDirection = INPUT_LEFT;
      m_nDirection = 4;
    } else if (joy.dwXpos > 55534) {
      m_wDirection = INPUT_RIGHT;
      m_nDirection = 6;
    }
    if (joy.dwYpos <= 10000) {
      m_wDirection |= INPUT_UP;
      m_nDirection -= 3;
    } else if (joy.dwYpos > 55534) {
      m_wDirection |= INPUT_DOWN;
      m_nDirection += 3;
    }
    for (int i = 0; i < INPUT_JOY_BUTTONS; ++i)
      if (joy.dwButtons & m_wJoyButton[i]) m_wButton |= static_cast<std::int16_t>(1 << i);
  }
  if (sources & 2) {
    if (m_wDirection == 0) {
      const int arrows[4] = {plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN};
      for (int d = 0; d < 4; ++d) {
        if (!keys.IsDown(arrows[d])) continue;
        m_wDirection |= static_cast<std::int16_t>(kDirectionBit[d]);
        m_nDirection += kDirectionStep[d];
      }
    }
    if (m_wButton == 0) {
      for (int i = 0; i < 8; ++i)
        if (keys.IsDown(kFixedButtonKeys[i])) m_wButton |= static_cast<std::int16_t>(1 << i);
    }
  }
  return 1;
}

int cInput::PollInputConfig(int players, int retry) {
  const KEYCONFIGDATA& config = g_KeyConfig;
  if (config.nMode == 0 || players < 1) return 0;
  // Counts and devices outside the format are ignored rather than followed out of the record.
  const int joyCount = std::clamp(config.nJoyCount, 0, KEYCONFIG_MAX_JOYSTICKS);
  const int entryCount = std::clamp(config.nEntryCount, 0, KEYCONFIG_ENTRIES);
  plat::JoyInfo joy[KEYCONFIG_MAX_JOYSTICKS];
  bool joyOk[KEYCONFIG_MAX_JOYSTICKS] = {};
  for (int j = 0; j < joyCount; ++j) joyOk[j] = ReadJoystick(j, retry, joy[j]);
  const plat::KeyboardState& keys = plat::TakeKeyboardFrame();

  auto pressed = [&](const KEYCONFIGENTRY& entry) {
    if (entry.nDevice == KEYDEVICE_KEYBOARD) return keys.IsDown(entry.wCode);
    if (entry.nDevice < 0 || entry.nDevice >= joyCount || !joyOk[entry.nDevice]) return false;
    const plat::JoyInfo& stick = joy[entry.nDevice];
    return TestJoyAxis(stick, entry.wCode) || (stick.dwButtons & entry.wCode) != 0;
  };

  ClearDirection();
  for (int d = 0; d < 4; ++d) {
    if (!pressed(config.Entry[d])) continue;
    m_wDirection |= static_cast<std::int16_t>(kDirectionBit[d]);
    m_nDirection += kDirectionStep[d];
  }
  for (int e = 4; e < entryCount; ++e)
    if (pressed(config.Entry[e])) m_wButton |= static_cast<std::int16_t>(1 << (e - 4));
  return 1;
}

void cInput::SetRepeat(int delay, int interval) {
  m_nRepeatDelay = delay;
  m_nRepeatInterval = std::max(interval, 1);  // an interval of 0 would divide by zero
}

void cInput::UpdateKeyRepeat() {
  const int previous = m_wPrevDirection & 15;
  m_wPrevDirection = static_cast<std::int16_t>((m_wDirection & 15) | (m_wPrevDirection << 4));
  RepeatAxis(m_wDirection, INPUT_LEFT | INPUT_RIGHT, previous, m_nRepeatH, m_nRepeatDelay, m_nRepeatInterval);
  RepeatAxis(m_wDirection, INPUT_UP | INPUT_DOWN, previous, m_nRepeatV, m_nRepeatDelay, m_nRepeatInterval);
}

void cInput::UpdateButtonLatch(int mask) {
  if (mask == 0) mask = 0xFF;
  const bool anyDown = (m_wButton & mask) != 0;
  if (!m_bLatch) {
    if (anyDown) m_bLatch = 1;
  } else if (!anyDown) {
    m_bLatch = 0;
  } else {
    m_wButton = static_cast<std::int16_t>(m_wButton & ~mask);
  }
}

void cInput::ClearHistory() {
  for (auto& ring : m_History) std::fill(std::begin(ring), std::end(ring), INPUTHISTORY{});
  m_nHistoryPos[0] = m_nHistoryPos[1] = 0;
}

void cInput::PushInputHistory() {
  const std::int16_t values[2] = {m_wDirection, m_wButton};
  for (int c = 0; c < 2; ++c) {
    INPUTHISTORY* entry = &m_History[c][m_nHistoryPos[c]];
    if (entry->nValue == values[c]) {
      CountFrame(entry->nFrames);
      continue;
    }
    m_nHistoryPos[c] = (m_nHistoryPos[c] + 1) % INPUT_HISTORY_SIZE;
    m_History[c][m_nHistoryPos[c]] = {values[c], 1};
  }
}

std::int16_t cInput::GetInputAgo(int channel, int frames) const {
  if (channel < 0 || channel > 1) return 0;
  long long left = frames;
  int pos = m_nHistoryPos[channel];
  for (int run = 0; run < INPUT_HISTORY_SIZE; ++run) {
    const INPUTHISTORY& entry = m_History[channel][pos];
    if (left + 1 <= entry.nFrames) return entry.nValue;
    left -= entry.nFrames;
    pos = (pos + INPUT_HISTORY_SIZE - 1) % INPUT_HISTORY_SIZE;
  }
  // Older than the ring remembers: nothing held, rather than wrapping round to the newest run.
  return 0;
}

void cInput::ResetTransitions() {
  const std::vector<INPUTTRANSITION> empty(INPUT_TRANSITION_SIZE);
  m_vecDirTransition.assign(INPUT_DIR_LISTS, empty);
  m_vecButtonTransition.assign(INPUT_BUTTON_LISTS, empty);
}

void cInput::RecordTransition(std::vector<INPUTTRANSITION>& list, int value, int test, bool bitTest) {
  if (list.empty()) return;
  const std::int32_t state = (bitTest ? (value & test) != 0 : value == test) ? 1 : 0;
  if (state == list.front().nState) {
    CountFrame(list.front().nFrames);
    return;
  }
  list.pop_back();
  list.insert(list.begin(), {state, 1});
}

void cInput::RecordTransitions() {
  for (int i = 0; i < INPUT_DIR_LISTS; ++i)
    RecordTransition(m_vecDirTransition[i], m_wDirection, kDirListWord[i], i == INPUT_DIR_LISTS - 1);
  RecordTransition(m_vecButtonTransition[0], m_wButton, 0, false);
  for (int b = 1; b < INPUT_BUTTON_LISTS; ++b)
    RecordTransition(m_vecButtonTransition[b], m_wButton, 1 << (b - 1), true);
}

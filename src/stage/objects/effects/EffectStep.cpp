// Running character-effect and screen-effect states: starting from a prepared state, stepping a frame, going round again.
#include <cmath>

#include "shell/Checked.h"
#include "stage/objects/effects/EffectState.h"

namespace {

// A state starts from the prepared state of its direction: run mode 1 alone runs reversed.
template <class State>
void StartState(State& state, std::vector<State>& forward, std::vector<State>& reverse, int index, int runMode,
                int loop) {
  // Run mode 2 also starts forward; its reversed half is reached only through Restart.
  const int reversed = runMode == 1 ? 1 : 0;
  state.CopyState(CheckedAt(reversed ? reverse : forward, index));
  state.m_sIndex = static_cast<short>(index);
  state.m_nRunMode = runMode;
  state.m_bLoop = loop;
  state.m_bReversed = reversed;
  state.m_nDone = 0;
}

template <class State>
void RestartState(State& state, std::vector<State>& forward, std::vector<State>& reverse) {
  // Mode 2 flips direction before the copy, so the pass begins from the other prepared state, with
  // start and end exchanged. Other modes copy the same state again, which also drops any
  // overshoot.
  if (state.m_nRunMode == 2) state.m_bReversed = !state.m_bReversed;
  state.CopyState(CheckedAt(state.m_bReversed ? reverse : forward, state.m_sIndex));
  state.m_nDone = 0;
}

// The end of a pass: a loop, or the first half of there and back, goes round again.
template <class State>
int EndPass(State& state) {
  // Without loop, mode 2 ends its forward pass with m_bReversed 0 and turns round, then ends the
  // reversed pass with 1 and finishes. With loop it keeps alternating.
  if (state.m_bLoop || (state.m_nRunMode == 2 && !state.m_bReversed)) {
    state.Restart();
    return 0;
  }
  return 1;
}

}  // namespace

void cCharaEffect::Start(int index, int runMode, int loop) {
  StartState(*this, g_vecCharaEffectFwd, g_vecCharaEffectRev, index, runMode, loop);
}

void cEffectRun::CopyRunValues(const cEffectRun& prepared) {
  // The list goes with the values: after a turn round, Data() must find the entry in the list of
  // the new direction.
  m_DataList = prepared.m_DataList;
  m_dValue = prepared.m_dValue;
  m_dStep = prepared.m_dStep;
  m_dTime = prepared.m_dTime;
  m_nRunTime = prepared.m_nRunTime;
  m_nWork1 = prepared.m_nWork1;
  m_nWork2 = prepared.m_nWork2;
}

void cCharaEffect::CopyState(const cCharaEffect& prepared) {
  CopyRunValues(prepared);
  m_nStart = prepared.m_nStart;
  m_nEnd = prepared.m_nEnd;
}

void cCharaEffect::Restart() { RestartState(*this, g_vecCharaEffectFwd, g_vecCharaEffectRev); }

int cCharaEffect::Step() {
  bool ended;
  if (m_nStart == m_nEnd) {
    m_dTime += m_dStep;
    ended = m_dTime > m_nRunTime;
  } else if (m_nStart > m_nEnd) {
    m_dValue -= m_dStep;
    ended = m_dValue < m_nEnd;
  } else {
    m_dValue += m_dStep;
    // Strictly past the end, so the end value itself gets its frame: 0 to 60 in 10 tenths steps by
    // 1.0, stands at 60 on frame 60 and ends on frame 61.
    ended = m_dValue > m_nEnd;
  }
  return ended ? EndPass(*this) : 0;
}

void cScrEffect::Start(int index, int runMode, int loop) {
  StartState(*this, g_vecScrEffectFwd, g_vecScrEffectRev, index, runMode, loop);
}

void cScrEffect::CopyState(const cScrEffect& prepared) {
  CopyRunValues(prepared);
  m_dValue2 = prepared.m_dValue2;
  m_bFixed = prepared.m_bFixed;
}

void cScrEffect::Restart() { RestartState(*this, g_vecScrEffectFwd, g_vecScrEffectRev); }

int cScrEffect::Step(int start, int end, double step) {
  bool ended;
  // Init sets m_nRunTime only for this case, so the time is measured against it and the caller's
  // end and step are ignored.
  if (m_bFixed) {
    m_dTime += m_dStep;
    ended = m_dTime > m_nRunTime;
  } else if (start <= end) {
    m_dValue += step;
    // Only the whole part counts: rising to 100, a value of 100.9 still runs and 101 ends the
    // pass.
    ended = std::trunc(m_dValue) > end;
  } else {
    m_dValue -= step;
    ended = std::trunc(m_dValue) < end;
  }
  return ended ? EndPass(*this) : 0;
}

// The current keys against a key condition, and the direction line held now.
#include "flow/KeyCondCheck.h"

#include <cstddef>
#include <vector>

#include "data/FlowEnums.h"
#include "data/KeyCond.h"
#include "shell/Input.h"

namespace {

enum KeyLineState { KEYLINE_ANY = 0, KEYLINE_PRESSED = 1, KEYLINE_RELEASED = 2 };

// Whether a transition list's newest run is a held one.
bool IsHeldNow(const std::vector<INPUTTRANSITION>& list) { return !list.empty() && list.front().nState != 0; }

// Line i of the key condition's 19: the direction lines, then the button lines.
const std::vector<INPUTTRANSITION>* KeyLine(const cInput& input, std::size_t i) {
  if (i < input.m_vecDirTransition.size()) return &input.m_vecDirTransition[i];
  i -= INPUT_DIR_LISTS;
  return i < input.m_vecButtonTransition.size() ? &input.m_vecButtonTransition[i] : nullptr;
}

// Direction lines of a condition written for facing right, as a left-facing character reads them.
constexpr std::size_t kMirroredDirLine[INPUT_DIR_LISTS] = {0, 2, 1, 3, 4, 7, 8, 5, 6, 9};

// One condition at the newest runs of the lines.
int MatchKeyCondNow(const cInput& input, const cKeyCond& cond, bool mirror) {
  // One pass gathers both results, since the match mode is applied only at the end. With no line
  // tested, KEYJOIN_ALL gives 1 and the other modes 0.
  int held = 0;
  bool failed = false;
  for (std::size_t i = 0; i < cond.m_vecKeyState.size(); ++i) {
    const int setting = cond.m_vecKeyState[i];
    if (setting == KEYLINE_ANY) continue;
    const std::size_t line = mirror && i < INPUT_DIR_LISTS ? kMirroredDirLine[i] : i;
    const std::vector<INPUTTRANSITION>* runs = KeyLine(input, line);
    bool holds = false;
    // A line without runs fails either setting here, whereas CheckKeyCondList takes it as
    // released.
    if (runs && !runs->empty()) {
      const INPUTTRANSITION& newest = runs->front();
      const int frames = newest.nFrames;
      // Both hold bounds are inclusive: with 3 and 10, a run of 10 frames passes and one of 11
      // fails.
      if (setting == KEYLINE_PRESSED)
        holds = newest.nState != 0 &&
                (cond.m_bAnyHold ? frames > 0 : frames >= cond.m_sHoldMin && frames <= cond.m_sHoldMax);
      else if (setting == KEYLINE_RELEASED)
        holds = newest.nState == 0 && frames > 0;
    }
    if (holds)
      ++held;
    else
      failed = true;
  }
  switch (cond.m_cMatchMode) {
    case KEYJOIN_ALL: return failed ? 0 : 1;
    case KEYJOIN_ANY: return held > 0 ? 1 : 0;
    case KEYJOIN_ONE: return held == 1 ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

int MatchKeySequence(const cInput& input, const std::vector<cKeyCond*>& conds, bool faceLeft) {
  if (conds.size() != 1 || !conds.front()) return 0;
  const cKeyCond& cond = *conds.front();
  return MatchKeyCondNow(input, cond, cond.m_bMirrorByFacing && faceLeft);
}

int CheckKeyCondList(const cInput& input, const cKeyCond& keyCond) {
  int held = 0;
  bool failed = false;
  for (std::size_t i = 0; i < keyCond.m_vecKeyState.size(); ++i) {
    const int setting = keyCond.m_vecKeyState[i];
    if (setting == KEYLINE_ANY) continue;
    const std::vector<INPUTTRANSITION>* line = KeyLine(input, i);
    const bool pressed = line && IsHeldNow(*line);
    // Any setting other than pressed or released counts as failed.
    const bool holds = setting == KEYLINE_PRESSED ? pressed : setting == KEYLINE_RELEASED && !pressed;
    if (!holds) {
      failed = true;
      continue;
    }
    ++held;
    // One held line settles this mode; KEYJOIN_ONE must go on, as a second would refuse it.
    if (keyCond.m_cMatchMode == KEYJOIN_ANY) break;
  }
  switch (keyCond.m_cMatchMode) {
    case KEYJOIN_ALL: return failed ? 0 : 1;
    case KEYJOIN_ANY: return held > 0 ? 1 : 0;
    case KEYJOIN_ONE: return held == 1 ? 1 : 0;
    default: return 0;
  }
}

int GetInputDirIndex(const cInput& input) {
  // The lowest held line wins: with 3 and 5 held the result is 3.
  for (std::size_t i = 0; i < input.m_vecDirTransition.size(); ++i)
    if (IsHeldNow(input.m_vecDirTransition[i])) return static_cast<int>(i);
  return 0;
}

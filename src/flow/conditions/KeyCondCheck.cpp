// Key conditions against the current keys, key sequences against the keys' history, and the direction line held now.
#include "flow/conditions/KeyCondCheck.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "data/flows/FlowEnums.h"
#include "data/flows/KeyCond.h"
#include "flow/conditions/KeyCursors.h"
#include "shell/Input.h"

namespace {

enum KeyLineState { KEYLINE_ANY = 0, KEYLINE_PRESSED = 1, KEYLINE_RELEASED = 2 };

// Whether a transition list's newest run is a held one.
bool IsHeldNow(const std::vector<INPUTTRANSITION>& list) { return !list.empty() && list.front().nState != 0; }

// Direction lines of a condition written for facing right, as a left-facing character reads them.
constexpr std::size_t kMirroredDirLine[INPUT_DIR_LISTS] = {0, 2, 1, 3, 4, 7, 8, 5, 6, 9};

// The lines a condition sets; a damaged record with fewer or more states reads no further than both.
std::size_t TestedLines(const cKeyCond& cond) {
  return std::min<std::size_t>(cond.m_vecKeyState.size(), cKeyCond::KEY_COUNT);
}

int KeyJoinResult(int mode, int held, bool failed) {
  switch (mode) {
    case KEYJOIN_ALL: return failed ? 0 : 1;
    case KEYJOIN_ANY: return held > 0 ? 1 : 0;
    case KEYJOIN_ONE: return held == 1 ? 1 : 0;
    default: return 0;
  }
}

// Condition `cond`, entered before `later`, whose length the cursors were just moved back by: at
// the cursors, within the tolerance further back, or else on the later condition's first frame.
bool MatchEarlierCond(const cKeyCond& cond, const cKeyCond& later, KeyCursors& cursors, bool faceLeft,
                      const KeySeqRules& rules, std::int64_t& length) {
  if (MatchKeyCond(cond, cursors, faceLeft, length)) return true;
  if (rules.nTolerance <= 0) return false;
  for (int moves = 0; moves < rules.nTolerance; ++moves) {
    ShiftKeyCursors(cursors, 1);
    if (MatchKeyCond(cond, cursors, faceLeft, length)) return true;
  }
  ShiftKeyCursors(cursors, -(static_cast<std::int64_t>(rules.nTolerance) + 1));
  if (!MatchKeyCond(cond, cursors, faceLeft, length)) return false;
  // Found only where the later condition holds as well: unless the game allows an overlap, that
  // was one press and not two.
  std::int64_t laterLength = 0;
  return rules.bAllowOverlap || !MatchKeyCond(later, cursors, faceLeft, laterLength);
}

}  // namespace

int TestKeyLine(int state, std::int64_t r, const cKeyCond& cond, int setting) {
  // No frame left: the cursor stands before the kept history or on a run never recorded.
  if (r <= 0) return 0;
  if (setting == KEYLINE_PRESSED)
    return state != 0 && (cond.m_bAnyHold || (r >= cond.m_sHoldMin && r <= cond.m_sHoldMax)) ? 1 : 0;
  if (setting == KEYLINE_RELEASED) return state == 0 ? 1 : 0;
  return 0;
}

int MatchKeyCond(const cKeyCond& cond, const KeyCursors& cursors, bool faceLeft, std::int64_t& length) {
  const bool mirror = cond.m_bMirrorByFacing && faceLeft;
  int held = 0;
  bool failed = false;
  // A condition with no line that held covers no frames, so the next one is looked for at once.
  length = 0;
  for (std::size_t i = 0; i < TestedLines(cond); ++i) {
    const int setting = cond.m_vecKeyState[i];
    if (setting == KEYLINE_ANY) continue;
    const std::size_t line = mirror && i < INPUT_DIR_LISTS ? kMirroredDirLine[i] : i;
    const KeyCursor& cursor = cursors.at[line];
    const INPUTTRANSITION* run = RunAt(*cursors.lines[line], cursor);
    if (!TestKeyLine(run ? run->nState : 0, cursor.r, cond, setting)) {
      failed = true;
      continue;
    }
    if (held == 0 || cond.m_cMatchMode == KEYJOIN_ONE)
      length = cursor.r;
    else if (cond.m_cMatchMode == KEYJOIN_ALL)
      length = std::min(length, cursor.r);
    else
      length = std::max(length, cursor.r);
    ++held;
  }
  return KeyJoinResult(cond.m_cMatchMode, held, failed);
}

int MatchKeySequence(const cInput& input, const std::vector<cKeyCond*>& conds, bool faceLeft,
                     const KeySeqRules& rules) {
  if (conds.empty() || std::find(conds.begin(), conds.end(), nullptr) != conds.end()) return 0;
  KeyCursors cursors(input);
  std::int64_t length = 0;
  if (!MatchKeyCond(*conds.back(), cursors, faceLeft, length)) return 0;
  if (rules.bContinuous && rules.bPrevResult) return 1;
  for (std::size_t k = conds.size() - 1; k-- > 0;) {
    ShiftKeyCursors(cursors, length);
    if (!MatchEarlierCond(*conds[k], *conds[k + 1], cursors, faceLeft, rules, length)) return 0;
  }
  return 1;
}

int CheckKeyCondList(const cInput& input, const cKeyCond& keyCond) {
  int held = 0;
  bool failed = false;
  for (std::size_t i = 0; i < TestedLines(keyCond); ++i) {
    const int setting = keyCond.m_vecKeyState[i];
    if (setting == KEYLINE_ANY) continue;
    const std::vector<INPUTTRANSITION>* line = KeyLine(input, i);
    const bool pressed = line && IsHeldNow(*line);
    const bool holds = setting == KEYLINE_PRESSED ? pressed : setting == KEYLINE_RELEASED && !pressed;
    if (!holds) {
      failed = true;
      continue;
    }
    ++held;
    if (keyCond.m_cMatchMode == KEYJOIN_ANY) break;
  }
  return KeyJoinResult(keyCond.m_cMatchMode, held, failed);
}

int GetInputDirIndex(const cInput& input) {
  for (std::size_t i = 0; i < input.m_vecDirTransition.size(); ++i)
    if (IsHeldNow(input.m_vecDirTransition[i])) return static_cast<int>(i);
  return 0;
}

// The current keys against a key condition, and the direction line held now.
#include "stage/KeyCondCheck.h"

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

}  // namespace

int CheckKeyCondList(const cInput& input, const cKeyCond& keyCond) {
  int held = 0;
  bool failed = false;
  for (std::size_t i = 0; i < keyCond.m_vecKeyState.size(); ++i) {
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
  switch (keyCond.m_cMatchMode) {
    case KEYJOIN_ALL: return failed ? 0 : 1;
    case KEYJOIN_ANY: return held > 0 ? 1 : 0;
    case KEYJOIN_ONE: return held == 1 ? 1 : 0;
    default: return 0;
  }
}

int GetInputDirIndex(const cInput& input) {
  for (std::size_t i = 0; i < input.m_vecDirTransition.size(); ++i)
    if (IsHeldNow(input.m_vecDirTransition[i])) return static_cast<int>(i);
  return 0;
}

// Key conditions against the current keys of an input record's transition lists.
#pragma once

#include <vector>

class cCharaBase;
class cFlowRun;
class cInput;
class cKeyCond;

// 1 when the keys held now satisfy the key condition under its match mode (0 every tested line
// holds, 1 at least one, 2 exactly one), else 0.
int CheckKeyCondList(const cInput& input, const cKeyCond& keyCond);
// The first direction line (0 none, 1 to 8 a direction, 9 any other) held now; 0 when none is.
int GetInputDirIndex(const cInput& input);
// 1 when the key sequence `conds` (oldest first) has been entered, its last condition tested at
// the newest runs: "pressed" lines within the hold bounds, "released" lines released. faceLeft
// mirrors the direction lines of conditions written for a right-facing character. Only a sequence
// of one condition is matched so far: a longer one fails, as does an empty one.
int MatchKeySequence(const cInput& input, const std::vector<cKeyCond*>& conds, bool faceLeft);

// 1 when the run's key conditions let it start now: none, or the hero's keys match them (an
// edge flow only on the match's first step, its group kept taken while the keys stay held).
int CheckFlowKeyConds(cCharaBase& chara, cFlowRun& run);

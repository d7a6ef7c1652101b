// Key conditions against an input record's transition lists: the current keys, and key sequences entered over time.
#pragma once

#include <cstdint>
#include <vector>

class cCharaBase;
class cFlowRun;
class cInput;
class cKeyCond;
struct KeyCursors;

// 1 when the keys held now satisfy the key condition under its match mode (0 every tested line
// holds, 1 at least one, 2 exactly one), else 0.
int CheckKeyCondList(const cInput& input, const cKeyCond& keyCond);
// The first direction line (0 none, 1 to 8 a direction, 9 any other) held now; 0 when none is.
int GetInputDirIndex(const cInput& input);

// What a flow and the game's options say about matching the flow's key sequence.
struct KeySeqRules {
  // Frames an earlier condition may have ended before the next one began (the flow's
  // m_cKeyTolerance); with none, each must hold on the frame right before the next began.
  int nTolerance = 0;
  // A continuous flow (m_bKeyContinuous) whose last test matched (the run's m_bKeyResult) goes on
  // matching while its last condition holds, whatever became of the earlier ones.
  bool bContinuous = false;
  bool bPrevResult = false;
  // An earlier condition found only on the next one's first frame counts even when the next one
  // holds there too (cSystemData::m_bKeySeqAllowOverlap); else the two were one press.
  bool bAllowOverlap = false;
};

// 1 when the key sequence `conds` (oldest first) has been entered: the last condition holds at
// the newest frame, each earlier one before the next began. faceLeft mirrors the direction lines
// of conditions written for a right-facing character. An empty sequence never matches.
int MatchKeySequence(const cInput& input, const std::vector<cKeyCond*>& conds, bool faceLeft, const KeySeqRules& rules);
// 1 when the condition holds at the cursors under its match mode. length: the frames the cursors
// go back to reach the frame before the condition began (mode 0 the shortest of the lines that
// held, 1 the longest, 2 the last one's; 0 when no line held).
int MatchKeyCond(const cKeyCond& cond, const KeyCursors& cursors, bool faceLeft, std::int64_t& length);
// 1 when one line holds its setting on a run with the given state, r frames left in the run:
// pressed within the hold bounds (any hold: at least one frame), or released.
int TestKeyLine(int state, std::int64_t r, const cKeyCond& cond, int setting);

// 1 when the run's key conditions let it start now: none, or the hero's keys match them (an
// edge flow only on the match's first step, its group kept taken while the keys stay held).
int CheckFlowKeyConds(cCharaBase& chara, cFlowRun& run);

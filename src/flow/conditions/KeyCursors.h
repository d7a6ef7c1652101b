// Cursors over an input record's transition lists: one position per key line, moved through time together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/flows/KeyCond.h"
#include "shell/Input.h"

using KeyLineRuns = std::vector<INPUTTRANSITION>;

// Line i of a key condition's KEY_COUNT: the direction lines, then the button lines; null when
// the record has no such line.
const KeyLineRuns* KeyLine(const cInput& input, std::size_t i);

// A position in one line's runs: run p (0 the newest; the list's size stands for any time before
// the oldest kept run) and the frames r left in that run counting back in time (its frame count
// at its newest frame, 1 at its oldest). r is wide so that a run counted to its limit and then
// shifted cannot overflow.
struct KeyCursor {
  std::size_t p = 0;
  std::int64_t r = 0;
};

// The cursors of a key-sequence match, every line starting at its newest frame.
struct KeyCursors {
  explicit KeyCursors(const cInput& input);

  std::array<const KeyLineRuns*, cKeyCond::KEY_COUNT> lines{};  // never null: a missing line has no runs
  std::array<KeyCursor, cKeyCond::KEY_COUNT> at{};
};

// The run a cursor stands on, or null when it stands before the oldest kept run.
const INPUTTRANSITION* RunAt(const KeyLineRuns& runs, const KeyCursor& cursor);

// Moves every cursor d frames back in time, or -d frames forward for a negative d. A move back
// and the same move forward leave a cursor where it was; a move forward stops at the newest frame.
void ShiftKeyCursors(KeyCursors& cursors, std::int64_t d);

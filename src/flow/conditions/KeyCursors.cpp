// Cursors over an input record's transition lists, moved through time together.
#include "flow/conditions/KeyCursors.h"

namespace {

const KeyLineRuns kNoRuns;

std::int64_t FramesAt(const KeyLineRuns& runs, std::size_t p) { return p < runs.size() ? runs[p].nFrames : 0; }

void ShiftBack(const KeyLineRuns& runs, KeyCursor& c, std::int64_t d) {
  c.r -= d;
  // A cursor with no frame left in its run stands in an older one; runs never recorded have no
  // frames and are passed over. Past the oldest kept run it stays put, r counting how far.
  while (c.r <= 0 && c.p < runs.size()) {
    ++c.p;
    c.r += FramesAt(runs, c.p);
  }
}

void ShiftForward(const KeyLineRuns& runs, KeyCursor& c, std::int64_t d) {
  c.r += d;
  // Leaving a run gives back that run's own frames, so a move forward exactly undoes a move back.
  while (c.p > 0 && c.r > FramesAt(runs, c.p)) {
    c.r -= FramesAt(runs, c.p);
    --c.p;
  }
  // Nothing is newer than the newest frame.
  if (c.p == 0 && c.r > FramesAt(runs, 0)) c.r = FramesAt(runs, 0);
}

}  // namespace

const KeyLineRuns* KeyLine(const cInput& input, std::size_t i) {
  if (i < input.m_vecDirTransition.size()) return &input.m_vecDirTransition[i];
  i -= INPUT_DIR_LISTS;
  return i < input.m_vecButtonTransition.size() ? &input.m_vecButtonTransition[i] : nullptr;
}

KeyCursors::KeyCursors(const cInput& input) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const KeyLineRuns* line = KeyLine(input, i);
    lines[i] = line ? line : &kNoRuns;
    at[i] = {0, FramesAt(*lines[i], 0)};
  }
}

const INPUTTRANSITION* RunAt(const KeyLineRuns& runs, const KeyCursor& cursor) {
  return cursor.p < runs.size() ? &runs[cursor.p] : nullptr;
}

void ShiftKeyCursors(KeyCursors& cursors, std::int64_t d) {
  for (std::size_t i = 0; i < cursors.at.size(); ++i) {
    if (d >= 0)
      ShiftBack(*cursors.lines[i], cursors.at[i], d);
    else
      ShiftForward(*cursors.lines[i], cursors.at[i], -d);
  }
}

// The shared menu cursor: its state stack and its grid and list movement.
#include "scene/MenuCursor.h"

#include <algorithm>

#include "shell/Input.h"

cMenuCursor g_MenuCursor;

namespace {

// Below 0 goes to the last cell, past the last to the first.
void Wrap(int& n, int count) {
  // With no cells at all the cursor stays on 0 rather than on -1 or past the end.
  if (count <= 0) {
    n = 0;
    return;
  }
  if (n < 0) n = count - 1;
  if (n >= count) n = 0;
}

}  // namespace

cMenuCursor::cMenuCursor() { Reset(); }

void cMenuCursor::Reset() { m_vecState.assign(1, MENUCURSORSTATE{}); }

void cMenuCursor::Push(bool copy) {
  const MENUCURSORSTATE top = copy ? Cur() : MENUCURSORSTATE{};
  m_vecState.push_back(top);
}

void cMenuCursor::Pop(int mode) {
  if (m_vecState.size() < 2) return;
  const MENUCURSORSTATE dropped = Cur();
  m_vecState.pop_back();
  if (mode == MENUCURSOR_POP_ZERO)
    Cur() = MENUCURSORSTATE{};
  else if (mode == MENUCURSOR_POP_TAKE)
    Cur() = dropped;
}

void cMenuCursor::MoveGrid(const cInput& input, int x0, int y0, int px, int py, int columns, int rows) {
  if (columns < 0 || rows < 0) return;
  MENUCURSORSTATE& s = Cur();
  const int dir = input.m_wDirection;
  if (dir & INPUT_LEFT)
    --s.nCol;
  else if (dir & INPUT_RIGHT)
    ++s.nCol;
  if (dir & INPUT_UP)
    --s.nRow;
  else if (dir & INPUT_DOWN)
    ++s.nRow;
  Wrap(s.nRow, rows);
  Wrap(s.nCol, columns);
  s.x = x0 + px * s.nCol;
  s.y = y0 + py * s.nRow;
}

void cMenuCursor::MoveList(const cInput& input, bool vertical, int& top, int origin, int pitch, int fixed, int visible,
                           int items, bool pageKeys) {
  MENUCURSORSTATE& s = Cur();
  int& i = vertical ? s.nRow : s.nCol;
  const int dir = input.m_wDirection;
  if (dir & INPUT_UP) {
    if (i - top < 1) --top;
    --i;
  } else if (dir & INPUT_DOWN) {
    if (i - top >= visible - 1) ++top;
    ++i;
  }
  if (pageKeys) {
    // Without visible rows a negative page would send the page keys the wrong way.
    const int page = std::max(0, visible - 1);
    if (dir & INPUT_RIGHT) {
      if (top == items - visible) {
        i = items - 1;
      } else {
        top += page;
        i += page;
      }
    } else if (dir & INPUT_LEFT) {
      if (top != 0) {
        top -= page;
        i -= page;
      } else {
        i = 0;
      }
    }
  }
  // The upper bound first: an empty list must leave the cursor on 0, not on -1.
  i = std::max(std::min(i, items - 1), 0);
  top = std::clamp(top, 0, std::max(0, items - visible));
  const int along = origin + pitch * (i - top);
  s.x = vertical ? fixed : along;
  s.y = vertical ? along : fixed;
}

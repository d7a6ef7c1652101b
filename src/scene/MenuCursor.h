// The menu cursor every scene shares: a stack of cursor states, moved over grids and scrolling lists.
#pragma once

#include <cstddef>
#include <vector>

class cInput;

// Where the cursor stands: its cell and the pixel position the scene draws it at.
struct MENUCURSORSTATE {
  int nCol = 0;
  int nRow = 0;
  int x = 0;
  int y = 0;
};

// What Pop does with the state that becomes current.
enum : int {
  MENUCURSOR_POP_ZERO = 0,  // zeroed
  MENUCURSOR_POP_KEEP = 1,  // as it was before the push
  MENUCURSOR_POP_TAKE = 2,  // takes the dropped state's values
};

class cMenuCursor {
 public:
  cMenuCursor();

  // Exactly one state, all zero.
  void Reset();
  // A new zeroed state on top becomes current; with copy it starts as the one below.
  void Push(bool copy);
  // Drops the top state when there are at least two; mode is a MENUCURSOR_POP_ value.
  void Pop(int mode);

  // One step over a grid of columns x rows cells with wrap-around; x, y := (x0, y0) + pitch x cell.
  // Also brings an out-of-range cell back when no key is held. Nothing when columns or rows is
  // negative.
  void MoveGrid(const cInput& input, int x0, int y0, int px, int py, int columns, int rows);
  // One step over a list of `items` entries of which `visible` show from `top` (kept in view and
  // clamped); the list does not wrap. The row moves when vertical, else the column. With page keys
  // right and left turn a page.
  void MoveList(const cInput& input, bool vertical, int& top, int origin, int pitch, int fixed, int visible, int items,
                bool pageKeys);

  // The current state; a reference to it lasts until the next Reset, Push or Pop.
  MENUCURSORSTATE& Cur() { return m_vecState.back(); }
  const MENUCURSORSTATE& Cur() const { return m_vecState.back(); }
  // The state a Pop would return to; null while there is only one.
  const MENUCURSORSTATE* Below() const { return m_vecState.size() < 2 ? nullptr : &m_vecState[m_vecState.size() - 2]; }
  std::size_t Depth() const { return m_vecState.size(); }

 private:
  std::vector<MENUCURSORSTATE> m_vecState;  // never empty; the back is current
};

// Reset by every scene when it starts and when it is left.
extern cMenuCursor g_MenuCursor;

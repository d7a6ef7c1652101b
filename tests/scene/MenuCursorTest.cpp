// The shared menu cursor: its state stack, wrap-around grids and scrolling, clamped lists.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "scene/MenuCursor.h"
#include "shell/Input.h"

namespace {

// Drives a cMenuCursor through its stack, grid and list operations and compares the top state's
// column, row and pixel position with values worked out by hand. The stack tests fill states with
// distinct numbers, so a value shows which level it came from. The movement tests are tables: a
// case gives the sizes, the starting position and the keys, and one shared body feeds them to
// MoveGrid or MoveList. Each test builds its own cursor, so no state passes from one case to the
// next.
constexpr int L = INPUT_LEFT, R = INPUT_RIGHT, U = INPUT_UP, D = INPUT_DOWN;

// Directions are bits in one mask, so R | D means both keys held in the same call, and 0 means
// none. The cast is needed because the field is 16 bits wide and the constants are int.
cInput Keys(int direction) {
  cInput input;
  input.m_wDirection = static_cast<std::int16_t>(direction);
  return input;
}

// Uses EXPECT rather than ASSERT so that one failure still reports the other three fields. The
// order col, row, x, y matches the brace initialisers such as {1, 2, 3, 4}.
void ExpectState(const MENUCURSORSTATE& s, int col, int row, int x, int y) {
  EXPECT_EQ(s.nCol, col);
  EXPECT_EQ(s.nRow, row);
  EXPECT_EQ(s.x, x);
  EXPECT_EQ(s.y, y);
}

// ---- the state stack ----

TEST(MenuCursorStack, StartsAndResetsToOneZeroState) {
  cMenuCursor cursor;
  ASSERT_EQ(cursor.Depth(), 1u);
  EXPECT_EQ(cursor.Below(), nullptr);
  ExpectState(cursor.Cur(), 0, 0, 0, 0);

  cursor.Cur() = {1, 2, 3, 4};
  // Two pushes make the stack three deep, so a Reset that dropped only the top level would fail
  // the depth check below.
  cursor.Push(true);
  cursor.Push(false);
  cursor.Cur() = {5, 6, 7, 8};
  cursor.Reset();
  ASSERT_EQ(cursor.Depth(), 1u);
  EXPECT_EQ(cursor.Below(), nullptr);
  ExpectState(cursor.Cur(), 0, 0, 0, 0);
}

// Push(true) starts the new top as a copy of the old one, Push(false) as all zeros. Either way the
// old state stays readable through Below().
TEST(MenuCursorStack, PushStartsZeroedOrAsACopyAndKeepsTheStateBelow) {
  for (bool copy : {false, true}) {
    SCOPED_TRACE(copy);
    cMenuCursor cursor;
    cursor.Cur() = {1, 2, 3, 4};
    cursor.Push(copy);
    ASSERT_EQ(cursor.Depth(), 2u);
    // Has to be an ASSERT, since the next line dereferences the pointer and Below() is null at
    // depth one.
    ASSERT_NE(cursor.Below(), nullptr);
    ExpectState(*cursor.Below(), 1, 2, 3, 4);
    if (copy)
      ExpectState(cursor.Cur(), 1, 2, 3, 4);
    else
      ExpectState(cursor.Cur(), 0, 0, 0, 0);
    // The new top is a state of its own.
    cursor.Cur().nRow = 9;
    EXPECT_EQ(cursor.Below()->nRow, 2);
  }
}

// The middle state is a copy {1, 2, 3, 4} and the top is {5, 6, 7, 8}. After one Pop the middle is
// current again: ZERO clears it, KEEP leaves it as it was before the push, TAKE overwrites it with
// the popped values.
TEST(MenuCursorStack, PopModesDecideWhatTheMenuBelowGetsBack) {
  const struct {
    int mode;
    MENUCURSORSTATE expected;
  } cases[] = {
      {MENUCURSOR_POP_ZERO, {0, 0, 0, 0}},
      {MENUCURSOR_POP_KEEP, {1, 2, 3, 4}},
      {MENUCURSOR_POP_TAKE, {5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    cMenuCursor cursor;
    cursor.Cur() = {1, 2, 3, 4};
    cursor.Push(true);
    cursor.Push(false);
    cursor.Cur() = {5, 6, 7, 8};
    cursor.Pop(c.mode);
    ASSERT_EQ(cursor.Depth(), 2u);
    ExpectState(cursor.Cur(), c.expected.nCol, c.expected.nRow, c.expected.x, c.expected.y);
    // The state under it is untouched.
    ExpectState(*cursor.Below(), 1, 2, 3, 4);
  }
}

// The stack never falls below one state, so Cur() stays valid after an unmatched Pop. The mode is
// ignored too: even ZERO leaves {1, 2, 3, 4} in place.
TEST(MenuCursorStack, PopOnTheLastStateChangesNothing) {
  for (int mode : {MENUCURSOR_POP_ZERO, MENUCURSOR_POP_KEEP, MENUCURSOR_POP_TAKE}) {
    cMenuCursor cursor;
    cursor.Cur() = {1, 2, 3, 4};
    cursor.Pop(mode);
    ASSERT_EQ(cursor.Depth(), 1u);
    ExpectState(cursor.Cur(), 1, 2, 3, 4);
  }
}

// ---- grid movement ----

constexpr int kX0 = 100, kY0 = 50, kPx = 40, kPy = 32;

// columns and rows are the grid's size, col and row the start, which may lie outside the grid to
// stand for a stale cursor.
struct GridCase {
  const char* name;
  int columns, rows;
  int col, row;
  int keys;
  int expectedCol, expectedRow;
};

// GoogleTest prints a failing parameter with this operator; without it the struct would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const GridCase& c) { return os << c.name; }

class MenuCursorGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(MenuCursorGrid, MovesWrapsAndPlacesTheCursor) {
  const GridCase& c = GetParam();
  cMenuCursor cursor;
  cursor.Cur().nCol = c.col;
  cursor.Cur().nRow = c.row;
  cursor.MoveGrid(Keys(c.keys), kX0, kY0, kPx, kPy, c.columns, c.rows);
  // The pixel position is checked even where no key is pressed, as x and y start at 0 and MoveGrid
  // must still fill them in. Column 2, row 1 gives x = 100 + 40 * 2 = 180 and y = 50 + 32 * 1 =
  // 82.
  ExpectState(cursor.Cur(), c.expectedCol, c.expectedRow, kX0 + kPx * c.expectedCol, kY0 + kPy * c.expectedRow);
}

// Wrapping goes to the opposite end, not by remainder: with 4 rows, row 7 becomes 0 and row -2
// becomes 3. A count of zero pins that index to 0.
INSTANTIATE_TEST_SUITE_P(Cases, MenuCursorGrid,
                         ::testing::Values(GridCase{"DownFromTheLastRowWraps", 1, 4, 0, 3, D, 0, 0},
                                           GridCase{"UpFromTheFirstRowWraps", 1, 4, 0, 0, U, 0, 3},
                                           GridCase{"DownInside", 1, 4, 0, 1, D, 0, 2},
                                           GridCase{"NoKeyStays", 1, 4, 0, 2, 0, 0, 2},
                                           GridCase{"RightFromTheLastColumnWraps", 3, 2, 2, 1, R, 0, 1},
                                           GridCase{"LeftFromTheFirstColumnWraps", 3, 2, 0, 1, L, 2, 1},
                                           GridCase{"DiagonalTakesOneStepEachWay", 3, 4, 0, 0, R | D, 1, 1},
                                           GridCase{"LeftBeatsRight", 3, 4, 1, 1, L | R, 0, 1},
                                           GridCase{"UpBeatsDown", 3, 4, 1, 1, U | D, 1, 0},
                                           GridCase{"RowPastTheEndComesBackWithNoKey", 1, 4, 0, 7, 0, 0, 0},
                                           GridCase{"NegativeRowComesBackAsTheLast", 1, 4, 0, -2, 0, 0, 3},
                                           GridCase{"ColumnPastTheEndComesBackWithNoKey", 3, 4, 5, 0, 0, 0, 0},
                                           GridCase{"NoRowsKeepRowZero", 1, 0, 0, 0, U, 0, 0},
                                           GridCase{"NoRowsBringAStaleRowToZero", 1, 0, 0, 3, D, 0, 0},
                                           GridCase{"NoColumnsKeepColumnZero", 0, 4, 0, 1, L, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike zero, a negative count makes the call do nothing at all. With {-1, 4} even the valid axis
// is left alone: row 9 is not wrapped into 4 rows, and x and y are not recomputed.
TEST(MenuCursorGridNegative, NegativeColumnsOrRowsLeaveTheStateAlone) {
  for (auto [columns, rows] : {std::pair{-1, 4}, std::pair{3, -1}, std::pair{-2, -2}}) {
    cMenuCursor cursor;
    cursor.Cur() = {7, 9, 11, 13};
    cursor.MoveGrid(Keys(R | D), kX0, kY0, kPx, kPy, columns, rows);
    ExpectState(cursor.Cur(), 7, 9, 11, 13);
  }
}

// ---- list movement ----

constexpr int kOrigin = 160, kPitch = 16, kFixed = 152;

// i is the selected item and top the first item shown; both are indices into the whole list, not
// screen rows.
struct ListCase {
  const char* name;
  int items, visible;
  bool pageKeys;
  int i, top;
  int keys;
  int expectedI, expectedTop;
};

std::ostream& operator<<(std::ostream& os, const ListCase& c) { return os << c.name; }

class MenuCursorList : public ::testing::TestWithParam<ListCase> {};

// The untouched column 4 and the -1 coordinates reveal a write to the wrong field or a missing
// one. MoveList updates top in place, so a local copy is passed. Item 12 with top 9 is drawn at y
// = 160 + 16 * 3 = 208.
TEST_P(MenuCursorList, VerticalMovesTheRow) {
  const ListCase& c = GetParam();
  cMenuCursor cursor;
  cursor.Cur() = {4, c.i, -1, -1};
  int top = c.top;
  cursor.MoveList(Keys(c.keys), true, top, kOrigin, kPitch, kFixed, c.visible, c.items, c.pageKeys);
  EXPECT_EQ(top, c.expectedTop);
  ExpectState(cursor.Cur(), 4, c.expectedI, kFixed, kOrigin + kPitch * (c.expectedI - c.expectedTop));
}

// Runs the same table with the same keys: the flag only chooses which index and coordinate move.
// Up and Down still step by one and Left and Right still page, even though the list now runs
// across.
TEST_P(MenuCursorList, HorizontalMovesTheColumn) {
  const ListCase& c = GetParam();
  cMenuCursor cursor;
  cursor.Cur() = {c.i, 4, -1, -1};
  int top = c.top;
  cursor.MoveList(Keys(c.keys), false, top, kOrigin, kPitch, kFixed, c.visible, c.items, c.pageKeys);
  EXPECT_EQ(top, c.expectedTop);
  ExpectState(cursor.Cur(), c.expectedI, 4, kOrigin + kPitch * (c.expectedI - c.expectedTop), kFixed);
}

// A page is visible - 1 items, and top stops at items - visible, here 89. Right from item 88, top
// 85 gives 97 and 94, the latter cut to 89. When top is already at its limit, the page key selects
// the end item instead. Steps come before pages: 30 goes up to 29, then back 9 to 20.
INSTANTIATE_TEST_SUITE_P(Cases, MenuCursorList,
                         ::testing::Values(
                             // 99 items, 10 visible.
                             ListCase{"DownInsideThePage", 99, 10, true, 3, 0, D, 4, 0},
                             ListCase{"DownOnTheLastVisibleRowScrollsByOne", 99, 10, true, 9, 0, D, 10, 1},
                             ListCase{"UpOnTheTopRowScrollsByOne", 99, 10, true, 20, 20, U, 19, 19},
                             ListCase{"UpOnTheFirstItemStays", 99, 10, true, 0, 0, U, 0, 0},
                             ListCase{"DownOnTheLastItemStays", 99, 10, true, 98, 89, D, 98, 89},
                             ListCase{"RightOnTheFirstPageJumpsNineDown", 99, 10, true, 3, 0, R, 12, 9},
                             ListCase{"RightOnTheLastPageSelectsTheLastItem", 99, 10, true, 92, 89, R, 98, 89},
                             ListCase{"RightNearTheEndStopsAtTheLastPage", 99, 10, true, 88, 85, R, 97, 89},
                             ListCase{"LeftOnTheFirstPageGoesToTheFirstItem", 99, 10, true, 5, 0, L, 0, 0},
                             ListCase{"LeftElsewherePagesBack", 99, 10, true, 30, 25, L, 21, 16},
                             ListCase{"LeftNearTheStartClamps", 99, 10, true, 6, 3, L, 0, 0},
                             ListCase{"UpThenPageInOneCall", 99, 10, true, 30, 30, U | L, 20, 20},
                             ListCase{"WithoutPageKeysRightDoesNothing", 99, 10, false, 3, 0, R, 3, 0},
                             ListCase{"StaleRowAndTopAreClamped", 99, 10, true, 120, 95, 0, 98, 89},
                             // Fewer items than rows: the list never scrolls.
                             ListCase{"ShortListRightSelectsTheLast", 5, 10, true, 1, 0, R, 4, 0},
                             ListCase{"ShortListDownOnTheLastStays", 5, 10, true, 4, 0, D, 4, 0},
                             // An empty list keeps the cursor on 0.
                             ListCase{"EmptyDown", 0, 10, true, 0, 0, D, 0, 0},
                             ListCase{"EmptyUp", 0, 10, true, 0, 0, U, 0, 0},
                             ListCase{"EmptyRight", 0, 10, true, 0, 0, R, 0, 0},
                             ListCase{"EmptyLeft", 0, 10, true, 0, 0, L, 0, 0},
                             ListCase{"EmptyWithStaleRowAndTop", 0, 10, true, 7, 5, 0, 0, 0},
                             // One visible row: a page is no row at all.
                             ListCase{"OneRowDownScrolls", 99, 1, true, 0, 0, D, 1, 1},
                             ListCase{"OneRowRightStays", 99, 1, true, 5, 5, R, 5, 5},
                             ListCase{"OneRowRightOnTheLastPosition", 99, 1, true, 97, 98, R, 98, 98},
                             ListCase{"OneRowLeftOnTheFirstPosition", 99, 1, true, 3, 0, L, 0, 0},
                             // No visible rows: the page keys never move backwards.
                             ListCase{"NoRowsRightStays", 99, 0, true, 5, 5, R, 5, 5},
                             ListCase{"NoRowsLeftStays", 99, 0, true, 5, 5, L, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

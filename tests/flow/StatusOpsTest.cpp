/*
 * Checks the arithmetic and comparisons that operate on status values, mostly through tables of
 * cases run in a loop. The calculation writes its result back through its first argument, held
 * between a minimum and a maximum, and the 8-bit and 16-bit forms must give the same clamped
 * result without wrapping. Comparisons return 1 or 0, and their narrow forms do cut the operand to
 * their width. Rounding to int goes away from zero at halves and saturates.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "data/flows/FlowEnums.h"
#include "flow/code/StatusOps.h"

namespace {

struct CalcCase {
  const char* name;
  int value, operand, op, min, max, expected;
};

TEST(CalcByOperator, OperatorsAndClamps) {
  // The limits are inclusive and apply after the operation, so 5 - 7 = -2 becomes 0. A product is
  // judged by its true value: 65536 * -65537 = -4295032832 lies below INT_MIN and gives INT_MIN.
  // Percent rounds, 25 * 50 / 100 = 12.5 to 13, while division truncates.
  const CalcCase cases[] = {
      {"set", 5, 42, CALCOP_SET, 0, 999999, 42},
      {"set clamps", 5, -42, CALCOP_SET, 0, 999999, 0},
      {"add", 5, 7, CALCOP_ADD, 0, 999999, 12},
      {"sub below min", 5, 7, CALCOP_SUB, 0, 999999, 0},
      {"mul overflow on HP", 100000, 100000, CALCOP_MUL, 0, 999999, 999999},
      {"mul negative overflow on the kill score", 100000, -100000, CALCOP_MUL, -999999, 999999, -999999},
      {"mul sign the 32-bit test misses", 65536, -65537, CALCOP_MUL, INT_MIN, INT_MAX, INT_MIN},
      {"mul by zero", 77, 0, CALCOP_MUL, -10, 10, 0},
      {"div by 0 unchanged", 77, 0, CALCOP_DIV, 0, 999999, 77},
      {"mod by 0 unchanged", 77, 0, CALCOP_MOD, 0, 999999, 77},
      {"div truncates toward zero", -7, 2, CALCOP_DIV, -99, 99, -3},
      {"mod takes the value's sign", -7, 3, CALCOP_MOD, -99, 99, -1},
      {"INT_MIN / -1", INT_MIN, -1, CALCOP_DIV, INT_MIN, INT_MAX, INT_MAX},
      {"INT_MIN % -1", INT_MIN, -1, CALCOP_MOD, INT_MIN, INT_MAX, 0},
      {"percent halves away from zero", 25, 50, CALCOP_PERCENT, -999999, 999999, 13},
      {"negative percent halves away", -25, 50, CALCOP_PERCENT, -999999, 999999, -13},
      {"percent of a large product", 2000000000, 2000000000, CALCOP_PERCENT, INT_MIN, INT_MAX, INT_MAX},
      {"add past INT_MAX", INT_MAX, 1, CALCOP_ADD, INT_MIN, INT_MAX, INT_MAX},
      {"sub past INT_MIN", INT_MIN, 1, CALCOP_SUB, INT_MIN, INT_MAX, INT_MIN},
      {"unknown op only clamps", 1500, 3, 9, 0, 999, 999},
  };
  for (const CalcCase& c : cases) {
    // Works on a copy because the call overwrites its first argument and the table is const.
    int v = c.value;
    CalcByOperator(v, c.operand, c.op, c.min, c.max);
    EXPECT_EQ(v, c.expected) << c.name;
  }
}

TEST(CalcByOperator, NarrowStatusesSaturate) {
  std::int8_t impact = 10;
  ApplyStatusOp8(impact, 100, CALCOP_ADD, -20, 20);
  EXPECT_EQ(impact, 20);
  impact = 10;
  ApplyStatusOp8(impact, 120, CALCOP_ADD, -20, 20);
  EXPECT_EQ(impact, 20) << "an 8-bit sum past 127 saturates instead of wrapping to -126";
  std::int8_t z = 3;
  ApplyStatusOp8(z, 9, CALCOP_SET, 0, 7);
  EXPECT_EQ(z, 7);
  std::int8_t id = 50;
  // The low byte of 300 is 44, which would pass the 0 to 99 limits unnoticed; clamping the full
  // 300 gives 99.
  ApplyStatusOp8(id, 300, CALCOP_SET, 0, 99);
  EXPECT_EQ(id, 99) << "the whole operand counts, not its low byte";
  std::int16_t mark = 100;
  // The product 100000 does not fit in 16 bits, so it has to be clamped before it is stored.
  ApplyStatusOp(mark, 1000, CALCOP_MUL, 0, 119);
  EXPECT_EQ(mark, 119);
  std::int16_t stop = 150;
  ApplyStatusOp(stop, 2, CALCOP_DIV, 0, 200);
  EXPECT_EQ(stop, 75);
}

struct CompareCase {
  int a, b, kind, expected;
};

TEST(CompareByKind, Kinds) {
  // With divisor 0 a value counts as a multiple, so the opposite kind gives 0. Kinds 8 and -1 give
  // 0 even for equal values.
  const CompareCase cases[] = {
      {3, 3, CMP_EQ, 1},
      {3, 4, CMP_EQ, 0},
      {3, 4, CMP_NE, 1},
      {4, 4, CMP_GE, 1},
      {3, 4, CMP_GE, 0},
      {4, 4, CMP_LE, 1},
      {5, 4, CMP_LE, 0},
      {4, 4, CMP_GT, 0},
      {5, 4, CMP_GT, 1},
      {3, 4, CMP_LT, 1},
      {4, 4, CMP_LT, 0},
      {123, 0, CMP_MULTIPLE, 1},
      {123, 0, CMP_NOT_MULTIPLE, 0},
      {-6, 4, CMP_MULTIPLE, 0},
      {-6, -3, CMP_MULTIPLE, 1},
      {-6, 3, CMP_MULTIPLE, 1},
      {-6, 4, CMP_NOT_MULTIPLE, 1},
      {INT_MIN, 2, CMP_MULTIPLE, 1},
      {INT_MIN, -1, CMP_NOT_MULTIPLE, 0},
      {1, 1, 8, 0},
      {1, 1, -1, 0},
  };
  for (const CompareCase& c : cases)
    EXPECT_EQ(CompareByKind(c.a, c.b, c.kind), c.expected) << c.a << " kind " << c.kind << " " << c.b;
}

TEST(CompareByKind, NarrowTwinsCompareInTheirWidth) {
  EXPECT_EQ(CompareByKind8(7, 263, CMP_EQ), 1) << "263 is 7 in 8 bits";
  EXPECT_EQ(CompareByKind(7, 263, CMP_EQ), 0);
  EXPECT_EQ(CompareByKind16(1, 65537, CMP_EQ), 1);
  // 65535 has all 16 low bits set, which reads as -1 in a signed 16-bit value.
  EXPECT_EQ(CompareByKind16(-1, 65535, CMP_EQ), 1);
}

TEST(RoundHalfAway, HalvesAndSaturation) {
  EXPECT_EQ(RoundHalfAway(12.5), 13);
  EXPECT_EQ(RoundHalfAway(-12.5), -13);
  EXPECT_EQ(RoundHalfAway(12.49), 12);
  // Converting a double outside int's range is undefined in C++, so the limit must be applied
  // before the conversion.
  EXPECT_EQ(RoundHalfAway(1e30), INT_MAX);
  EXPECT_EQ(RoundHalfAway(-1e30), INT_MIN);
}

}  // namespace

// Status arithmetic in 64 bits with the operators' clamps, and the comparisons.
#include "flow/code/StatusOps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "data/flows/FlowEnums.h"

int RoundHalfAway(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::round(x);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

namespace {

// Two int32 values combine without overflow in 64 bits; only the percent goes through a double.
long long Calc(long long value, long long operand, int op) {
  switch (op) {
    case CALCOP_SET: return operand;
    case CALCOP_ADD: return value + operand;
    case CALCOP_SUB: return value - operand;
    case CALCOP_MUL: return value * operand;
    case CALCOP_DIV: return operand == 0 ? value : value / operand;
    case CALCOP_MOD: return operand == 0 ? value : value % operand;
    case CALCOP_PERCENT: {
      const double r = std::round(static_cast<double>(value * operand) * 0.01);
      return static_cast<long long>(std::clamp(r, -9.0e18, 9.0e18));
    }
    default: return value;
  }
}

template <class T>
void ApplyIn(T& value, int operand, int op, int min, int max) {
  value = static_cast<T>(std::clamp<long long>(Calc(value, operand, op), min, max));
}

int Compare(long long a, long long b, int kind) {
  switch (kind) {
    case CMP_EQ: return a == b;
    case CMP_NE: return a != b;
    case CMP_GE: return a >= b;
    case CMP_LE: return a <= b;
    case CMP_GT: return a > b;
    case CMP_LT: return a < b;
    case CMP_MULTIPLE: return b == 0 || std::llabs(a) % b == 0;
    case CMP_NOT_MULTIPLE: return b != 0 && std::llabs(a) % b != 0;
    default: return 0;
  }
}

}  // namespace

void CalcByOperator(int& value, int operand, int op, int min, int max) { ApplyIn(value, operand, op, min, max); }

void ApplyStatusOp8(std::int8_t& value, int operand, int op, int min, int max) {
  // Clamped in 64 bits before storing: 10 + 120 wrapped to 8 bits is -126, which bounds -20..20 would make -20.
  ApplyIn(value, operand, op, std::max(min, INT8_MIN), std::min(max, INT8_MAX));
}

void ApplyStatusOp(std::int16_t& value, int operand, int op, int min, int max) {
  // Clamped in 64 bits before storing: 30000 + 5000 wrapped to 16 bits is -30536, which bounds 0..32000 would make 0.
  ApplyIn(value, operand, op, std::max(min, INT16_MIN), std::min(max, INT16_MAX));
}

int CompareByKind(int a, int b, int kind) { return Compare(a, b, kind); }

int CompareByKind8(int a, int b, int kind) {
  return Compare(static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), kind);
}

int CompareByKind16(int a, int b, int kind) {
  return Compare(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), kind);
}

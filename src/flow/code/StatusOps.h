// The integer arithmetic of the status operations and status conditions: the seven calculation operators with their range clamps, and the eight comparisons.
#pragma once

#include <cstdint>

// x to the nearest integer, halves away from zero, saturated to int (NaN gives 0).
int RoundHalfAway(double x);

// value := value op operand, then clamped to min..max (CalcOp). Worked in 64 bits, so a sum,
// product or quotient past the int range ends at the bound of its sign instead of wrapping.
// Division and remainder by 0 leave the value as it is (still clamped); an unknown op only clamps.
void CalcByOperator(int& value, int operand, int op, int min, int max);
// The same for statuses stored in 8 and 16 bits; min and max lie within the width.
void ApplyStatusOp8(std::int8_t& value, int operand, int op, int min, int max);
void ApplyStatusOp(std::int16_t& value, int operand, int op, int min, int max);

// a compared with b by CompareKind: 1 or 0; an unknown kind is false. "Multiple" is true for
// b = 0 and "not multiple" false for it.
int CompareByKind(int a, int b, int kind);
// The same on the values cut to 8 and 16 bits.
int CompareByKind8(int a, int b, int kind);
int CompareByKind16(int a, int b, int kind);

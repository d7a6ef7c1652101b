// Key conditions against the current keys of an input record's transition lists.
#pragma once

class cInput;
class cKeyCond;

// 1 when the keys held now satisfy the key condition under its match mode (0 every tested line
// holds, 1 at least one, 2 exactly one), else 0.
int CheckKeyCondList(const cInput& input, const cKeyCond& keyCond);
// The first direction line (0 none, 1 to 8 a direction, 9 any other) held now; 0 when none is.
int GetInputDirIndex(const cInput& input);

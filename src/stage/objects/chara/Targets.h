// Setting a character's target slots with the back-references that keep them safe.
#pragma once

class cCharaBase;

// Target slot 0..3 of `chara` := target, the old target's back-reference removed and the new one
// entered once. A null target empties the slot only with clearFirst.
void SetTarget(cCharaBase& chara, int slot, cCharaBase* target, int clearFirst);

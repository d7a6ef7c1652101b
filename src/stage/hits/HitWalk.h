// What the hit passes share: the touch test, and walking group lists that the hits' triggers and deaths may change under the walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

// Touching edges count.
inline bool BoxesTouch(double left1, double top1, double right1, double bottom1, double left2, double top2,
                       double right2, double bottom2) {
  return left1 <= right2 && right1 >= left2 && top1 <= bottom2 && bottom1 >= top2;
}

inline bool BoxesTouch(const HitBox& a, const HitBox& b) {
  return BoxesTouch(a.dLeft, a.dTop, a.dRight, a.dBottom, b.dLeft, b.dTop, b.dRight, b.dBottom);
}

inline bool BoxesTouch(const HitBox& a, const ShotRect& b) {
  return BoxesTouch(a.dLeft, a.dTop, a.dRight, a.dBottom, b.dLeft, b.dTop, b.dRight, b.dBottom);
}

// The members of a group as they stand now. A member taken out of play later in the walk keeps
// its storage until the lists are collected, and no longer exists.
inline void TakeMembers(const CharaPtrList& group, std::vector<cCharaBase*>& out) {
  out.assign(group.begin(), group.end());
}

// After calls that may have changed `group`: true with `index` on `shot` while it is still in
// the list; false when it has left it, `index` then on the entry that took its place.
inline bool FindAgain(const ShotGroup& group, std::size_t& index, const cShot* shot) {
  if (index < group.size() && group[index] == shot) return true;
  const auto it = std::find(group.begin(), group.end(), shot);
  if (it == group.end()) return false;
  index = static_cast<std::size_t>(it - group.begin());
  return true;
}

// Setting a character's target slots with the back-references that keep them safe.
#include "stage/objects/chara/Targets.h"

#include <algorithm>

#include "shell/Checked.h"
#include "stage/objects/chara/CharaBase.h"

void SetTarget(cCharaBase& chara, int slot, cCharaBase* target, int clearFirst) {
  if (!clearFirst && !target) return;
  const bool inRange = slot >= 0 && static_cast<std::size_t>(slot) < chara.m_vecTarget.size();
  // A bad slot is reported and slot 0 used, as the guarded access does; the back-reference must
  // name the slot actually written, or the target's removal would leave the pointer behind.
  cCharaBase*& cell = CheckedAt(chara.m_vecTarget, slot);
  if (chara.m_vecTarget.empty()) return;
  if (!inRange) slot = 0;
  if (cell) {
    std::erase(cell->m_vecRefBy, CharaRef{&chara, slot});
    cell = nullptr;
  }
  if (!target) return;
  cell = target;
  const CharaRef ref{&chara, slot};
  if (std::find(target->m_vecRefBy.begin(), target->m_vecRefBy.end(), ref) == target->m_vecRefBy.end())
    target->m_vecRefBy.push_back(ref);
}

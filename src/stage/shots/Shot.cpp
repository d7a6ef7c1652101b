// Shots: the back-entries a shot leaves on its target and its shooter.
#include "stage/shots/Shot.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "stage/objects/chara/CharaBase.h"

namespace {
// Where the shot's entry of that kind stands in its character's list, as the shot keeps it.
int& RefIndex(cShot& shot, int kind) { return kind == 0 ? shot.m_nTargetRefIndex : shot.m_nShooterRefIndex; }

bool EntryAt(const std::vector<ShotRef>& refs, int index, const ShotRef& ref) {
  return index >= 0 && static_cast<std::size_t>(index) < refs.size() && refs[static_cast<std::size_t>(index)] == ref;
}

void AddShotRef(cCharaBase* chara, cShot* shot, int kind) {
  if (!chara) return;
  std::vector<ShotRef>& refs = chara->m_vecShotRef;
  const ShotRef ref{shot, kind};
  int& index = RefIndex(*shot, kind);
  if (EntryAt(refs, index, ref)) return;
  index = static_cast<int>(refs.size());
  refs.push_back(ref);
}

// The last entry takes the freed place, so that a shooter's many shots ending together cost one
// step each rather than a walk of its list each.
void DropShotRef(cCharaBase* chara, cShot* shot, int kind) {
  int& index = RefIndex(*shot, kind);
  const int known = std::exchange(index, -1);
  if (!chara) return;
  std::vector<ShotRef>& refs = chara->m_vecShotRef;
  const ShotRef ref{shot, kind};
  const std::size_t at = EntryAt(refs, known, ref)
                             ? static_cast<std::size_t>(known)
                             : static_cast<std::size_t>(std::find(refs.begin(), refs.end(), ref) - refs.begin());
  if (at == refs.size()) return;
  refs[at] = refs.back();
  refs.pop_back();
  if (at < refs.size()) RefIndex(*refs[at].lpShot, refs[at].nKind) = static_cast<int>(at);
}
}  // namespace

cShot::~cShot() { ReleaseRefs(); }

void cShot::EnterRefs() {
  AddShotRef(m_lpTarget, this, 0);
  AddShotRef(m_lpShooter, this, 4);
}

void cShot::ReleaseRefs() {
  DropShotRef(m_lpTarget, this, 0);
  DropShotRef(m_lpShooter, this, 4);
  m_lpTarget = nullptr;
  m_lpShooter = nullptr;
}

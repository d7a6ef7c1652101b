// Shots: the back-entries a shot leaves on its target and its shooter.
#include "stage/Shot.h"

#include <algorithm>
#include <vector>

#include "stage/CharaBase.h"

namespace {
void AddShotRef(cCharaBase* chara, cShot* shot, int kind) {
  if (!chara) return;
  const ShotRef ref{shot, kind};
  if (std::find(chara->m_vecShotRef.begin(), chara->m_vecShotRef.end(), ref) == chara->m_vecShotRef.end())
    chara->m_vecShotRef.push_back(ref);
}

void DropShotRef(cCharaBase* chara, cShot* shot, int kind) {
  if (chara) std::erase(chara->m_vecShotRef, ShotRef{shot, kind});
}
}  // namespace

// Without this, the characters' lists would keep pointers to a destroyed shot.
cShot::~cShot() {
  ReleaseRefs();
}

void cShot::EnterRefs() {
  // The kinds, 0 and 4, must match those ReleaseRefs drops.
  AddShotRef(m_lpTarget, this, 0);
  AddShotRef(m_lpShooter, this, 4);
}

void cShot::ReleaseRefs() {
  DropShotRef(m_lpTarget, this, 0);
  DropShotRef(m_lpShooter, this, 4);
  // Cleared only after the drops, which need both pointers; a repeated call then finds null and
  // does nothing.
  m_lpTarget = nullptr;
  m_lpShooter = nullptr;
}

// Shots: the back-entries a shot leaves on its target and its shooter.
#include "stage/Shot.h"

#include <algorithm>

#include "stage/CharaBase.h"

namespace {
void DropShotRef(cCharaBase* chara, cShot* shot, int kind) {
  if (!chara) return;
  std::vector<ShotRef>& refs = chara->m_vecShotRef;
  refs.erase(std::remove(refs.begin(), refs.end(), ShotRef{shot, kind}), refs.end());
}
}  // namespace

cShot::~cShot() {
  ReleaseRefs();
}

void cShot::ReleaseRefs() {
  DropShotRef(m_lpTarget, this, 0);
  DropShotRef(m_lpShooter, this, 4);
  m_lpTarget = nullptr;
  m_lpShooter = nullptr;
}

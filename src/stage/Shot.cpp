// Shots: the back-entries a shot leaves on its target and its shooter.
#include "stage/Shot.h"

#include <vector>

#include "stage/CharaBase.h"

namespace {
void DropShotRef(cCharaBase* chara, cShot* shot, int kind) {
  if (chara) std::erase(chara->m_vecShotRef, ShotRef{shot, kind});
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

// A shot or sword on the stage: the moving object with the references a character keeps back-entries for.
#pragma once

#include "stage/Mover.h"

class cShot : public cMover {
 public:
  cShot() = default;
  // References are not entered for a copy; the firing enters them for the copy it keeps.
  cShot(const cShot&) = default;
  cShot& operator=(const cShot&) = delete;
  ~cShot() override;

  // Takes the shot's back-entries off its target and shooter and forgets both.
  void ReleaseRefs();

  cCharaBase* m_lpTarget = nullptr;   // aimed or homed at; may be null
  cCharaBase* m_lpShooter = nullptr;  // null once the shooter is gone
};

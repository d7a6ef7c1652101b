// A shot or sword on the stage: its own copy of the command's settings, the box it hits with, the characters it has hit, and the references a character keeps back-entries for.
#pragma once

#include <cstdint>
#include <list>

#include "data/EdShot.h"
#include "stage/Mover.h"

// A box in stage pixels; right and bottom inside.
struct ShotRect {
  double dLeft = 0.0, dTop = 0.0, dRight = 0.0, dBottom = 0.0;
};

class cShot : public cMover {
 public:
  cShot() = default;
  // References are not entered for a copy; the firing enters them for the copy it keeps.
  cShot(const cShot&) = default;
  cShot& operator=(const cShot&) = delete;
  ~cShot() override;

  // Leaves the shot's back-entries on its target and shooter (each at most once).
  void EnterRefs();
  // Takes the shot's back-entries off its target and shooter and forgets both.
  void ReleaseRefs();

  int m_nShooterId = 0;
  int m_bIsShot = 0;  // 1 a shot, 0 a sword
  ShotRect m_rcHit;   // what it hits characters with
  std::list<cCharaBase*> m_lstHitChara;  // characters it has hit; none is hit twice
  cEdShot m_EdShot;
  cCharaBase* m_lpTarget = nullptr;   // aimed or homed at; may be null
  cCharaBase* m_lpShooter = nullptr;  // null once the shooter is gone
  int m_bRemove = 0;  // taken out at the hit processing's next removal
  int m_bAttackForOwner = 0;
  std::int8_t m_cOwnerFlowId = 0;
};

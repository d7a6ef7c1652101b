// A shot or sword on the stage: its own copy of the command's settings, the box it hits with, the characters it has hit, and the references a character keeps back-entries for.
#pragma once

#include <cstdint>
#include <deque>
#include <list>

#include "data/flows/EdShot.h"
#include "stage/objects/Mover.h"

class cCmdRun;
class cShot;
struct DDSURFACEDATA;

// A box in stage pixels; right and bottom inside.
struct ShotRect {
  double dLeft = 0.0, dTop = 0.0, dRight = 0.0, dBottom = 0.0;
};

// A hit box's offset in the cell and its size.
struct ShotHitOffset {
  int nX = 0, nY = 0, nWidth = 0, nHeight = 0;
};

// One formation call's values, from the firing through the formation to the making of each object.
struct ShotSpawn {
  int m_nClone = 0;                 // the low 16 bits are used
  double m_dSpeed = 0.0;            // pixels per frame
  int m_nAngle = 0;                 // degrees
  int m_nRange = 0;                 // half blocks
  int m_nLifetime = 0;              // tenths of a second
  double m_dVX = 0.0, m_dVY = 0.0;  // pixels per frame
  int m_nX = 0, m_nY = 0;           // stage position (top-left) of the object being made
  int m_nStartX = 0, m_nStartY = 0;
  int m_nStepX = 0, m_nStepY = 0;
  int m_nColStepX = 0, m_nColStepY = 0;
  int m_nW = 0, m_nH = 0;
  int m_nOffX = 0, m_nOffY = 0;
  int m_nDirCode = 0;  // 0..12
};

// The shots of one group in play, in firing order.
using ShotGroup = std::deque<cShot*>;

class cShot : public cMover {
 public:
  cShot() = default;
  // References are not entered for a copy; the firing enters them for the copy it keeps.
  cShot(const cShot& other);
  cShot& operator=(const cShot&) = delete;
  ~cShot() override;

  void ScaleHitRect(int scale) override;
  void ScaleAdjustY(int newScale, int oldScale, int flag) override;
  void UpdateHitRectX() override;
  void UpdateHitRectY() override;

  // Set-up from a command's shot part: commandType 11 a shot, 12 a sword.
  void SetFromEdShot(int serial, cCharaBase& shooter, int commandType, cEdShot& record, const ShotSpawn& spawn);
  // Acceleration per logic step along (dx, dy), of size m_dAccel.
  void SetAccel(double* ax, double* ay, double dx, double dy) const;

  // One logic step of the shot's own movement: 1 when it is to be removed.
  int Move();
  int StepX();
  int StepY();
  // 3 when the shot was clamped into the objects' outer limit, else 0.
  int ClampStageX();
  // 1 when a solid block stops the shot.
  int HitBlock();
  void Home(cCharaBase& chara);
  // One step of a sword at its owner: 1 when the sword ends.
  int SwordStep();
  // Unless the shot is invisible: the frame's step takes the screen rectangle and, for a shot
  // unless noAdvance, moves the animation on; Draw shows the shot's pattern or the sword's entry.
  void Advance(int noAdvance);
  void Draw(DDSURFACEDATA* target) const;

  // Leaves the shot's back-entries on its target and shooter (each at most once).
  void EnterRefs();
  // Takes the shot's back-entries off its target and shooter and forgets both.
  void ReleaseRefs();

  int m_nShooterId = 0;
  int m_bIsShot = 0;      // 1 a shot, 0 a sword
  int m_nRangeSteps = 0;  // logic steps before the flight distance is used up
  int m_nLifeSteps = 0;
  int m_nStepCount = 0;  // steps counted by the movement kind; a sword's steps in its entry
  int m_nSwordEntry = 0;
  double m_dAccel = 0.0;
  double m_dMoveSpeed = 0.0;            // per step, of the aiming and homing kinds
  double m_dVelX = 0.0, m_dVelY = 0.0;  // the shot's own velocity per logic step
  int m_bAccelOn = 0;
  int m_nTurnStep = 0;
  int m_nHomingEndStep = 0;
  int m_bTurnDone = 0;
  double m_dWavePhase = 0.0, m_dWaveSin = 0.0, m_dWaveCos = 0.0;
  ShotRect m_rcHit;                      // what it hits characters with
  ShotHitOffset m_rcHitOffset;           // after scaling
  ShotHitOffset m_rcHitBase;             // before scaling
  std::list<cCharaBase*> m_lstHitChara;  // characters it has hit; none is hit twice
  cEdShot m_EdShot;
  cCharaBase* m_lpTarget = nullptr;   // aimed or homed at; may be null
  cCharaBase* m_lpShooter = nullptr;  // null once the shooter is gone
  // Where the shot's back-entries stand in the target's and the shooter's lists; -1 for none.
  int m_nTargetRefIndex = -1;
  int m_nShooterRefIndex = -1;
  int m_bRemove = 0;  // taken out at the hit processing's next removal
  int m_bAttackForOwner = 0;
  std::int8_t m_cOwnerFlowId = 0;
};

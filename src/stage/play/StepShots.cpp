// The shots' part of a logic step: each shot's own step, its fall and moves, and its end.
#include "data/stage/StageData.h"
#include "stage/Stage.h"
#include "stage/shots/ShotList.h"

// A shot ends by its movement, outside the view margin of its kind (tested in the first step of
// a frame only, and never for a sword) or on a block.
void cStage::StepShots() {
  cShotList shots(*this);
  for (cShot& shot : m_lstShot) {
    if (shot.Move() == 1) {
      shots.Remove(shot);
      continue;
    }
    shot.AddGravity();
    shot.StepY();
    shot.StepX();
    if (m_Clock.m_nLogicStep == 1 && shot.m_bIsShot) {
      const int rule = shot.m_nOperation == 0 ? VIEWMARGIN_SHOT1 : VIEWMARGIN_SHOT2;
      if (shot.IsOutOfRange(Data().m_ViewMargin[rule])) {
        shots.Remove(shot);
        continue;
      }
    }
    if (shot.HitBlock() == 1) shots.Remove(shot);
  }
}

// The hero's part of a logic step: his flows, the block under him, his moves against the map, the screen's edges and the block characters, and the ways he dies in it.
#include "data/flows/FlowEnums.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Player.h"
#include "stage/play/StepRules.h"

// Runs the hero's flows and update, then moves him along X and Y with collision after each, and
// last tests whether he is crushed. Each way to die returns through HeroDies at once, so nothing
// later in the logic step runs.
int cStage::StepHero() {
  cPlayer& hero = m_vecPlayer[0];
  hero.RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  const int hpGone = hero.Update(0);
  if (ClearEndsStep(*this)) return ClearStage();
  if (hpGone != 0) return HeroDies();
  if (int end = StageEndBy(m_Outcome.m_nStageEnd); end != STEP_GO_ON) return end;
  if (m_StepFlags.m_bHpChanged && CheckHpAfterStatus()) return STEP_ENDED;
  if (int end = StageEndBy(ApplyBlockEffect(hero)); end != STEP_GO_ON) return end;

  if (hero.m_bRiding) CarryRider(hero);
  hero.MoveX();
  // Held to the screen before the map test, so that it works on the position he keeps, and again
  // after it, as the collision may have shifted him.
  KeepInScreenX(hero);
  if (CollideMapX(hero) == COLLIDE_DIE) return HeroDies();
  KeepInScreenX(hero);
  hero.ApplyGravity();
  if (hero.MoveY() == 7) return HeroDies();
  if (KeepInScreenY(hero) == COLLIDE_DIE) return HeroDies();
  if (CollideMapY(hero) == COLLIDE_DIE) return HeroDies();
  if (KeepInScreenY(hero) == COLLIDE_DIE) return HeroDies();

  if ((hero.m_bBlockedLeft && hero.m_bBlockedRight) || (hero.m_bBlockedAbove && hero.m_bBlockedBelow)) {
    // The grace is asked for only once he is pressed from both sides; while it holds, the step
    // carries on.
    if (!hero.CheckCrushGrace()) {
      hero.RestorePos();
      return HeroDies();
    }
  }
  if (CollideBlockCharas(hero) == COLLIDE_DIE && !hero.m_bDead && !hero.CheckCrushGrace()) return HeroDies();
  if ((hero.m_bBlockedLeft || hero.m_bBlockedRight) && CollideMapSides(hero) == COLLIDE_DIE && !hero.CheckCrushGrace())
    return HeroDies();
  if ((hero.m_bBlockedAbove || hero.m_bBlockedBelow) && CollideMapFloorCeiling(hero) == COLLIDE_DIE &&
      !hero.CheckCrushGrace())
    return HeroDies();
  if (IsCrushed(hero) && !hero.CheckCrushGrace()) {
    hero.RestorePos();
    return HeroDies();
  }
  // Reached only by a hero who survived the step.
  hero.DecayImpactX();
  hero.DecayImpactY();
  return STEP_GO_ON;
}

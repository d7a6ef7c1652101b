// The lifetime a summon command gives the characters and items it makes.
#pragma once

#include "data/flows/EdShot.h"
#include "stage/objects/Mover.h"
#include "stage/objects/StepSpeed.h"

// A summon record keeps its "存在時間(1/10s)" in the flight-distance pair: the switch
// m_bRange and the value m_sRange in tenths of a second. Without the switch the object keeps
// the endless lifetime of its set-up.
inline void ApplySummonLifetime(cMover& object, const cEdShot& record) {
  if (record.m_bRange) object.m_nLife = TenthsToSteps(object.StageData(), record.m_sRange);
}

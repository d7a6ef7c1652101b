// Rules the hero's and the characters' steps share: a clear that ends the step at once, and when a character is crushed.
#pragma once

#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"

// A clear that a flow asked for in the update just run, in a game where a clear ends the logic
// step at once: what has moved stays moved, and nothing after it moves, hits or is hurt in this step.
inline bool ClearEndsStep(const cStage& stage) {
  return g_SystemData.m_bClearStopsStep != 0 && stage.Outcome().m_nStageEnd == STAGEEND_CLEAR;
}

// Pressed from both sides: under the simple contact model any block on both sides crushes, else
// only sides that move toward each other.
inline bool IsCrushed(const cCharaBase& c) {
  if (g_SystemData.SimpleContact())
    return (c.m_bBlockedLeft && c.m_bBlockedRight) || (c.m_bBlockedAbove && c.m_bBlockedBelow);
  return c.IsCrushedX() || c.IsCrushedY();
}

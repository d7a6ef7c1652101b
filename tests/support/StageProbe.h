// What only the stage's own step and build write, opened to tests and benchmarks that run one
// part of a step alone (a hit pass at a chosen logic step, a message at a chosen frame).
#pragma once

#include "stage/Stage.h"

struct cStageProbe {
  static cStageClock& Clock(cStage& stage) { return stage.m_Clock; }
  static cStagePlan& Plan(cStage& stage) { return stage.m_Plan; }
};

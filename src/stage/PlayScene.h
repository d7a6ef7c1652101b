// The stage-play scene as the stage objects see it: the camera, the running flow context and the logic step.
#pragma once

#include "stage/ScrollAxis.h"

class cCharaBase;
class cCmdRun;
class cFlowRun;

class cPlayScene {
 public:
  cScrollAxis m_ScrollX;  // the camera
  cScrollAxis m_ScrollY;
  // The character, flow run and command run whose command is executing; valid during the call.
  cCharaBase* m_lpCurChara = nullptr;
  cFlowRun* m_lpCurFlowRun = nullptr;
  cCmdRun* m_lpCurCmdRun = nullptr;
  int m_nLogicStep = 0;  // the logic step now running in this frame, from 1
};

// The live play scene; null outside it.
extern cPlayScene* g_lpPlayScene;

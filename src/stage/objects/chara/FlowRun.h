// Run-time records of a character's flows, kept with the character: one cFlowRun per flow, one cCmdRun per command. The flow interpreter runs them.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "platform/Types.h"

class cFlow;
class cFlowCmd;
class cKeyCond;

// A pending arrangement: the five parameters of an "アレンジ" command.
class cArrange {
 public:
  std::int32_t m_nParam[5] = {};  // aimed command type, parameter index, CalcOp, operand source, variable index
};

// An animation that a flow starts when its step count reaches the start step.
struct AnimeSchedEntry {
  int m_nStartStep = 0;
  int m_nStartStepCopy = 0;     // a copy of the start step, or 0
  std::int16_t m_sAnime = 0;    // Anime.dat number
  std::int16_t m_sSkip = 0;     // frames to skip
  std::int16_t m_sPlay = 0;     // frames to play
  std::int16_t m_sUseTime = 0;  // the command's use time in frames
  int m_bHold = 0;              // 0 for jump and sword commands, 1 for all others
};

class cCmdRun {
 public:
  const cFlowCmd* m_pCmd = nullptr;  // in the character's own copy of the flow
  int m_bFinished = 0;
  int m_nDuration = 0;  // logic steps
  int m_nRemain = 0;    // logic steps left; 0 = not started
  int m_nMoveDir = 0;
  int m_nOffX = 0;
  int m_nOffY = 0;
  double m_dSpeed = 0.0;  // dots per logic step
  int m_nAngle = 0;
  int m_nPrepA = 0;
  int m_nPrepB = 0;
  int m_nPrepC = 0;
  std::list<POINT> m_lstTrace;  // the homing move's past target positions
  double m_dVelX = 0.0;
  double m_dVelY = 0.0;
  int m_nFaceReq = 0;  // 0 none, 1 left, 2 right
  int m_nTick = 0;
  int m_bStarted = 0;
  double m_dWorkA = 0.0;
  double m_dWorkB = 0.0;
  double m_dMaxSpeed = 0.0;
  int m_nPrevFacing = 0;
};

class cFlowRun {
 public:
  int m_nIndex = 0;
  int m_nSerial = 0;
  cFlow* m_pFlow = nullptr;  // the character's own copy
  std::int8_t m_bCondLatched = 0;
  std::vector<cKeyCond*> m_vecKeyCond;
  int m_bKeyResult = 0;
  int m_bKeyLatch = 0;
  std::vector<cCmdRun> m_vecCmdRun;
  std::vector<AnimeSchedEntry> m_vecAnimeSched;
  int m_bRunning = 0;
  int m_bPaused = 0;
  int m_bStopped = 0;
  int m_bToDelete = 0;
  int m_nCurCmd = 0;
  int m_nStepCount = 0;
  int m_nStartDir = 0;
  int m_bTriedThisFrame = 0;
  int m_bStartedThisFrame = 0;
  int m_bWaiting = 0;
  int m_bAbortStep = 0;
  std::list<cArrange> m_lstArrange;

  void Pause() { m_bPaused = 1; }
  void Resume() { m_bPaused = 0; }
};

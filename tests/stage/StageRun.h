// The sample's first stage loaded for a headless run, with the look-ups its tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/StageData.h"
#include "shell/InputDevices.h"
#include "stage/Chara.h"
#include "stage/ObjectLists.h"
#include "support/ScratchDir.h"
#include "support/StageObjects.h"

class StageRunTest : public inputtest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    std::string why;
    ASSERT_TRUE(run.LoadSampleStage(0, &why)) << why;
  }

  static int Steps() { return g_StageData.m_nStepsPerFrame; }
  static double Gravity() { return g_StageData.m_dGravity; }
  static double Clip(double v) { return std::clamp(v, -g_StageData.m_dMaxSpeed, g_StageData.m_dMaxSpeed); }

  // The stage's placed flying enemy, to be changed before the set-up builds it; null when none.
  static cCharaData* PlacedFlyer() {
    for (cCharaData& c : g_StageData.m_vecChara)
      if (c.m_cOperatedBy != 0 && c.m_cFlying != 0) return &c;
    return nullptr;
  }
  // The first character in play that test accepts; null when none.
  template <class Test>
  cChara* FindChara(Test test) {
    for (cChara& c : run.m_Scene.m_lstChara)
      if (test(c)) return &c;
    return nullptr;
  }
  bool InPlay(int id) {
    return FindChara([id](const cChara& c) { return c.m_nId == id; }) != nullptr;
  }
  // The first logic step, counted over the run from 1, in which a character's MoveY gave code; 0 when none.
  int FirstStepWithMoveY(int id, int code) const {
    for (const MoveCodes& c : run.m_vecCodes)
      if (!c.bHero && c.nId == id && c.nMoveY == code) return (c.nFrame - 1) * Steps() + c.nStep;
    return 0;
  }

  ScratchDir dir;
  StageObjects run;
};

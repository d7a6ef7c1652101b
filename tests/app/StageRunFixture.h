// The sample's first stage played headless by the real play scene, with the stage changes and look-ups its movement tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/EdMove.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "scene/play/StageScene.h"
#include "stage/map/ScrollAxis.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "support/StageRun.h"

class StageRunTest : public ::testing::Test {
 protected:
  // The sample's first stage with `change` made to its file, played up to main play: the stage is
  // set up and no logic step has run yet.
  void Start(const std::function<void(cStageData&)>& change = nullptr) {
    run = std::make_unique<StageRun>(StageRun::Options{.prepare = [change] {
      if (change) ChangeStage(change);
    }});
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    ASSERT_EQ(Stage().Clock().m_nStepCount, 0);
  }

  cStage& Stage() const { return run->Stage(); }
  // The physics of the stage being played.
  int Steps() const { return Stage().Data().m_nStepsPerFrame; }
  double Gravity() const { return Stage().Data().m_dGravity; }
  double Clip(double v) const { return std::clamp(v, -Stage().Data().m_dMaxSpeed, Stage().Data().m_dMaxSpeed); }

  // The first character in play that test accepts; null when none.
  template <class Test>
  cChara* FindChara(Test test) const {
    for (cChara& c : Stage().Charas())
      if (test(c)) return &c;
    return nullptr;
  }
  bool InPlay(int id) const {
    return FindChara([id](const cChara& c) { return c.m_nId == id; }) != nullptr;
  }
  // Inside the scroll range and the stage on both axes, so inside the world: where a move of the
  // character reports nothing.
  bool InScrollRange(const cMover& m) const {
    auto inside = [](const cScrollAxis& a, double low, double high) {
      return low >= std::max(a.m_nMin, a.m_nOrigin) && high < std::min(a.m_nMax, a.m_nEnd);
    };
    return inside(Stage().Camera().m_ScrollX, m.m_dX, m.m_dRight) &&
           inside(Stage().Camera().m_ScrollY, m.m_dY, m.m_dBottom);
  }

  std::unique_ptr<StageRun> run;
};

// Stage changes for Start.

// The placed flying enemy; null when none.
inline cCharaData* PlacedFlyer(cStageData& stage) {
  for (cCharaData& c : stage.m_vecChara)
    if (c.m_cOperatedBy != 0 && c.m_cFlying != 0) return &c;
  return nullptr;
}

// The placed walking enemy nearest the stage's left end; null when none.
inline cCharaData* FirstPlacedWalker(cStageData& stage) {
  cCharaData* first = nullptr;
  for (cCharaData& c : stage.m_vecChara)
    if (c.m_cOperatedBy != 0 && c.m_cFlying == 0 && (!first || c.m_sCellX < first->m_sCellX)) first = &c;
  return first;
}

// No computer-operated character but the placed flyer.
inline void KeepOnlyTheFlyer(cStageData& stage) {
  const cCharaData* flyer = PlacedFlyer(stage);
  std::vector<cCharaData> kept;
  for (cCharaData& c : stage.m_vecChara)
    if (c.m_cOperatedBy == 0 || &c == flyer) kept.push_back(std::move(c));
  stage.m_vecChara = std::move(kept);
}

// The stage cut to its first `width` columns, with whatever stands past them.
inline void KeepColumnsBefore(cStageData& stage, int width) {
  stage.m_nWidth = width;
  std::erase_if(stage.m_vecBlock, [=](const cBlockData& b) { return b.m_sCellX >= width; });
  std::erase_if(stage.m_vecChara, [=](const cCharaData& c) { return c.m_sCellX >= width; });
  std::erase_if(stage.m_vecItem, [=](const cItemData& i) { return i.m_sCellX >= width; });
}

// The map cells of columns [first, last] below row `row` taken away, down to the stage's bottom.
inline void OpenBelow(cStageData& stage, int first, int last, int row) {
  std::erase_if(stage.m_vecBlock,
                [=](const cBlockData& b) { return b.m_sCellX >= first && b.m_sCellX <= last && b.m_sCellY > row; });
}

// Ground in the bottom two rows of every column: a gap, and a bridge that may appear over it, filled.
inline void FillTheGround(cStageData& stage) {
  const int bottom = stage.m_nHeight - 1;
  std::vector<char> grounded(static_cast<std::size_t>(stage.m_nWidth), 0);
  const cBlockData* ground = nullptr;
  for (const cBlockData& b : stage.m_vecBlock)
    if (b.m_sCellY == bottom && b.m_sCellX >= 0 && b.m_sCellX < stage.m_nWidth) {
      grounded[static_cast<std::size_t>(b.m_sCellX)] = 1;
      ground = &b;
    }
  if (!ground) return;
  const cBlockData cell = *ground;
  for (int x = 0; x < stage.m_nWidth; ++x) {
    if (grounded[static_cast<std::size_t>(x)]) continue;
    std::erase_if(stage.m_vecBlock, [=](const cBlockData& b) { return b.m_sCellX == x && b.m_sCellY >= bottom - 1; });
    for (int y = bottom - 1; y <= bottom; ++y) {
      cBlockData filled = cell;
      filled.m_sCellX = static_cast<std::int16_t>(x);
      filled.m_sCellY = static_cast<std::int16_t>(y);
      stage.m_vecBlock.push_back(filled);
    }
  }
}

// A flow that runs its commands in turn whenever it is not running.
inline cFlow AlwaysFlow(std::vector<cFlowCmd> commands) {
  cFlow flow;
  flow.m_cFlowId = 1;
  flow.m_cTrigger = TRIGGER_ALWAYS;
  flow.m_cCondJoin = CONDJOIN_ALL;  // no start conditions: an empty list holds only for "all"
  flow.m_vecCmd = std::move(commands);
  return flow;
}

// A command of a flow lasting useTime tenths of a second.
inline cFlowCmd FlowCommand(int type, int useTime) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_FLOW;
  cmd.m_cType = static_cast<std::int8_t>(type);
  cmd.m_sUseTime = static_cast<std::int16_t>(useTime);
  return cmd;
}

// "直線移動" toward an absolute side (DIR_LEFT, DIR_UP, ...) at speed tenths of a pixel a frame.
inline cFlowCmd StraightMove(int dir, int speed, int useTime) {
  cFlowCmd cmd = FlowCommand(CMD_MOVE_STRAIGHT, useTime);
  CreateEdMove(cmd.m_pEdMove);
  cmd.m_pEdMove->m_cMoveMode = 0;
  cmd.m_pEdMove->m_sMoveValue1 = static_cast<std::int16_t>(speed);
  cmd.m_pEdMove->m_cMoveOption1 = static_cast<std::int8_t>(dir);
  return cmd;
}

// The stage's flows with calls queued on them, run on the game thread inside the hero's next flow step, as a command runs: for tests of what waits inside a logic step.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "shell/Globals.h"
#include "shell/Input.h"
#include "stage/Stage.h"
#include "stage/StageFlows.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace waittest {

// The stage's flows with calls queued as a command queues its waits: the hero's next flow step
// runs them in turn on the game thread, then the flows themselves.
class WaitingFlows : public cStageFlows {
 public:
  WaitingFlows(const cStageFlows& inner, const cStage& stage) : m_inner(inner), m_stage(stage) {}

  void Queue(std::vector<std::function<int()>> calls) {
    m_vecCalls = std::move(calls);
    m_vecResults.clear();
    m_bReturned = false;
  }
  bool Returned() const { return m_bReturned; }
  const std::vector<int>& Results() const { return m_vecResults; }
  bool InputKept() const { return m_bInputKept; }

  void RunTrigger(cCharaBase& chara, int trigger, cCharaBase* other, int flowId) const override {
    m_inner.RunTrigger(chara, trigger, other, flowId);
  }
  int InstallFlows(cCharaBase& chara, const std::vector<cFlow>& flows, int insert, int pos) const override {
    return m_inner.InstallFlows(chara, flows, insert, pos);
  }
  int StepFlows(cCharaBase& chara, int dying, bool vanishEnds) const override {
    if (&chara == m_stage.Hero() && !m_vecCalls.empty()) {
      const cInput before = GameSession().m_Input[0];
      for (const auto& call : std::exchange(m_vecCalls, {})) m_vecResults.push_back(call());
      m_bInputKept = SameInput(before, GameSession().m_Input[0]);
      m_bReturned = true;
    }
    return m_inner.StepFlows(chara, dying, vanishEnds);
  }
  void FinishFlows(cCharaBase& chara, const std::vector<cFlowCmd>& queued) const override {
    m_inner.FinishFlows(chara, queued);
  }
  bool BlockAppears(cStage& stage, cBlockData& block) const override { return m_inner.BlockAppears(stage, block); }
  bool CharaAppears(cStage& stage, cChara& chara) const override { return m_inner.CharaAppears(stage, chara); }
  bool ItemAppears(cStage& stage, cItem& item) const override { return m_inner.ItemAppears(stage, item); }
  void ExpandLoops(std::vector<cFlowCmd>& cmds) const override { m_inner.ExpandLoops(cmds); }
  int RunItemCmd(cPlayer& player, const cFlowCmd& cmd) const override { return m_inner.RunItemCmd(player, cmd); }

 private:
  static bool SameInput(const cInput& a, const cInput& b) {
    return a.m_wButton == b.m_wButton && a.m_wDirection == b.m_wDirection && a.m_bLatch == b.m_bLatch &&
           std::memcmp(a.m_History, b.m_History, sizeof a.m_History) == 0 &&
           std::memcmp(a.m_nHistoryPos, b.m_nHistoryPos, sizeof a.m_nHistoryPos) == 0 &&
           a.m_vecButtonTransition.size() == b.m_vecButtonTransition.size() &&
           a.m_vecButtonTransition[0].size() == b.m_vecButtonTransition[0].size() &&
           std::memcmp(a.m_vecButtonTransition[0].data(), b.m_vecButtonTransition[0].data(),
                       a.m_vecButtonTransition[0].size() * sizeof(INPUTTRANSITION)) == 0;
  }

  const cStageFlows& m_inner;
  const cStage& m_stage;
  // Used by the game thread inside a frame and by the test between frames.
  mutable std::vector<std::function<int()>> m_vecCalls;
  mutable std::vector<int> m_vecResults;
  mutable bool m_bReturned = false;
  mutable bool m_bInputKept = false;
};

// The sample's first stage in play with its flows wrapped in WaitingFlows; a close asked for by a
// test is taken back afterwards.
class WaitingStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>();
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    flows = std::make_unique<WaitingFlows>(Stage().Flows(), Stage());
    Stage().UseFlows(*flows);
  }
  void TearDown() override { g_bCloseDecided = 0; }
  cStage& Stage() const { return run->Stage(); }

  // Declared first: the run's frames use it until the run has ended.
  std::unique_ptr<WaitingFlows> flows;
  std::unique_ptr<StageRun> run;
};

}  // namespace waittest

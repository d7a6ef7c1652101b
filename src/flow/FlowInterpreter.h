// The flow interpreter a stage runs its characters' flows with: triggers, the step of running flows, installation, block conditions and loop unrolling, over one command table.
#pragma once

#include <vector>

#include "stage/StageFlows.h"

class cCmdTable;
class cFlowRun;

class cFlowInterpreter : public cStageFlows {
 public:
  // Flows whose commands run by `commands`, which outlives the interpreter.
  explicit cFlowInterpreter(const cCmdTable& commands) : m_Commands(commands) {}

  void RunTrigger(cCharaBase& chara, int trigger, cCharaBase* other, int flowId) const override;
  int InstallFlows(cCharaBase& chara, const std::vector<cFlow>& flows, int insert, int pos) const override;
  int StepFlows(cCharaBase& chara, int dying, bool vanishEnds) const override;
  void FinishFlows(cCharaBase& chara, const std::vector<cFlowCmd>& queuedChanges) const override;
  bool BlockAppears(cStage& stage, cBlockData& block) const override;
  bool CharaAppears(cStage& stage, cChara& chara) const override;
  bool ItemAppears(cStage& stage, cItem& item) const override;
  void ExpandLoops(std::vector<cFlowCmd>& cmds) const override;
  int RunItemCmd(cPlayer& player, const cFlowCmd& cmd) const override;

  // The handlers its commands run by.
  const cCmdTable& Commands() const { return m_Commands; }
  // The start conditions of a flow run for its character: its condition list under its latch.
  // A test may decide them itself.
  virtual bool CheckFlowCond(cFlowRun& run, cCharaBase& chara) const;

 private:
  const cCmdTable& m_Commands;
};

// The player's flows: every command by the player's command table.
const cFlowInterpreter& PlayerFlows();

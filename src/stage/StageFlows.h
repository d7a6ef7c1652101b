// What the stage asks of its characters' flows: the one way from the stage's objects into the flow interpreter, which the flow subsystem implements and whoever makes a stage hands in.
#pragma once

#include <vector>

class cBlockData;
class cChara;
class cCharaBase;
class cItem;
class cFlow;
class cFlowCmd;
class cStage;
class cPlayer;

class cStageFlows {
 public:
  virtual ~cStageFlows() = default;

  // Starts the character's flows of `trigger` that may start now; `other`, the other party of
  // the event, becomes a target of flows that ask for it; flowId above 0 limits the start to the
  // flows of that ID.
  virtual void RunTrigger(cCharaBase& chara, int trigger, cCharaBase* other, int flowId) const = 0;
  // Installs flows on the character: with insert at pos (appended when pos is not a flow index),
  // else as its whole flow list. Returns the number of flows given.
  virtual int InstallFlows(cCharaBase& chara, const std::vector<cFlow>& flows, int insert, int pos) const = 0;
  // One logic step of the character's running flows; 1 when its update must end at once
  // (vanished while vanishEnds, or HP gone outside a death flow).
  virtual int StepFlows(cCharaBase& chara, int dying, bool vanishEnds) const = 0;
  // After the step: the flow changes queued for it applied, flows marked for deletion removed,
  // released groups freed.
  virtual void FinishFlows(cCharaBase& chara, const std::vector<cFlowCmd>& queuedChanges) const = 0;
  // Whether a block appears now: it has no appear conditions or they hold (a map cell's latch
  // may set).
  virtual bool BlockAppears(cStage& stage, cBlockData& block) const = 0;
  // Whether a character or an item is present now: it has no appear conditions or they hold
  // (its latch may set).
  virtual bool CharaAppears(cStage& stage, cChara& chara) const = 0;
  virtual bool ItemAppears(cStage& stage, cItem& item) const = 0;
  // A command list unrolled so that it runs straight through, its loops written out.
  virtual void ExpandLoops(std::vector<cFlowCmd>& cmds) const = 0;
  // One command of an item's list on the player that obtained the item; a non-zero result ends
  // the list (1: the stage is cleared).
  virtual int RunItemCmd(cPlayer& player, const cFlowCmd& cmd) const = 0;
};

// The hero's run of an item's command list.
#include <vector>

#include "data/flows/FlowCmd.h"
#include "shell/Report.h"
#include "stage/Stage.h"
#include "stage/StageFlows.h"
#include "stage/objects/chara/Player.h"

int cPlayer::RunCmdList(const std::vector<cFlowCmd>& cmds) {
  // Items that obtain each other would nest without end, and items that obtain two or more grow
  // with every level: once cut, the whole chain ends.
  if (m_nItemListDepth >= kMaxItemListDepth && !m_bItemChainCut) {
    m_bItemChainCut = 1;
    ReportPrintf("err Item commands ( %d ): items obtain items too deep; the rest is skipped", kMaxItemListDepth);
  }
  if (m_bItemChainCut) return 0;
  cStage& stage = *m_lpStage;
  ++m_nItemListDepth;
  stage.StepFlags().m_bItemMsgShown = 0;
  int result = 0;
  for (const cFlowCmd& cmd : cmds) {
    result = stage.Flows().RunItemCmd(*this, cmd);
    if (m_nHp <= 0) result = STAGEEND_DEAD;
    if (result != 0 || m_bItemChainCut) break;
  }
  if (--m_nItemListDepth == 0) m_bItemChainCut = 0;
  return result != 0 || m_nHp > 0 ? result : STAGEEND_DEAD;
}

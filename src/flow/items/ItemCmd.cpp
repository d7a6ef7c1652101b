// Item commands called from outside the item-command list.
#include "flow/items/ItemCmd.h"

#include <cstdint>

#include "data/flows/FlowCmd.h"
#include "flow/runs/FlowList.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Player.h"

namespace {

enum ChangeFlowParam : long long { CHANGEFLOW_MODE = 0, CHANGEFLOW_ID = 1 };
enum ChangeFlowMode : int { CHANGEFLOW_ADD = 0, CHANGEFLOW_REPLACE = 1, CHANGEFLOW_DELETE = 2 };

}  // namespace

int CmdChangeFlow(cCharaBase& chara, const cFlowCmd& cmd, int deferred) {
  cPlayer* hero = chara.m_lpStage ? chara.m_lpStage->Hero() : nullptr;
  // The hero's flows must not change under the command of theirs that obtained the item.
  if (!deferred && hero == &chara && hero->m_nFlowCallDepth > 0) {
    hero->m_vecPendingCmd.push_back(cmd);
    return 0;
  }
  const int id = static_cast<std::int8_t>(cmd.Param(CHANGEFLOW_ID));
  switch (cmd.Param(CHANGEFLOW_MODE)) {
    case CHANGEFLOW_ADD: SetFlowList(chara, cmd.m_vecFlow, 1, -1); break;
    case CHANGEFLOW_REPLACE:
      // In the place of the removed flows, or after the others when none had the ID.
      SetFlowList(chara, cmd.m_vecFlow, 1, RemoveFlowsById(chara, id));
      break;
    case CHANGEFLOW_DELETE: RemoveFlowsById(chara, id); break;
    default: break;
  }
  return 0;
}

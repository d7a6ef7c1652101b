// "コードの実行": the command's text run as one statement of the expression language.
#include "flow/commands/CmdExecCode.h"

#include "data/flows/FlowCmd.h"
#include "flow/code/Code.h"
#include "stage/objects/chara/FlowRun.h"

void CmdExecCode(const cFlowContext& ctx) {
  if (ctx.cmd.m_pCmd) RunCode(ctx.stage, ctx.cmd.m_pCmd->m_strText, ctx.chara);
}

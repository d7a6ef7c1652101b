// "コードの実行": the command's text run as one statement of the expression language.
#include "flow/CmdExecCode.h"

#include "data/FlowCmd.h"
#include "flow/Code.h"
#include "stage/objects/FlowRun.h"

void CmdExecCode(const cFlowContext& ctx) {
  if (ctx.cmd.m_pCmd) RunCode(ctx.stage, ctx.cmd.m_pCmd->m_strText, ctx.chara);
}

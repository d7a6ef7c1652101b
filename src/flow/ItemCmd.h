// The item commands that other stage objects call.
#pragma once

class cCharaBase;
class cFlowCmd;

// "フローの変更": adds, replaces or removes flows of the character as the command says.
int CmdChangeFlow(cCharaBase& chara, const cFlowCmd& cmd, int queued);

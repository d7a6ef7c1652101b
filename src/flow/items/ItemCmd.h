// The item commands that other stage objects call.
#pragma once

class cCharaBase;
class cFlowCmd;

// "フローの変更": adds, replaces or removes flows of the character as the command says. Not
// deferred while the hero's own flows run, the hero keeps a copy for its next update, which
// calls again with deferred set. The result is always 0.
int CmdChangeFlow(cCharaBase& chara, const cFlowCmd& cmd, int deferred);

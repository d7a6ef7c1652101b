// The status commands: "ステータスの操作" changes a status, a system value or a variable by an operator; "ステータスの操作2" switches a character's state flags or an auto-scroll.
#pragma once

class cCharaBase;
class cCmdRun;
class cFlowCmd;

// The bodies on a command record, for the running character.
int StatusOperation(cCharaBase& chara, const cFlowCmd& cmd);
int StatusOperation2(cCharaBase& chara, const cFlowCmd& cmd);
// The handlers of the two command types.
int CmdStatusOperation(cCharaBase& chara, cCmdRun& run);
int CmdStatusOperation2(cCharaBase& chara, cCmdRun& run);

// "消滅" by a command: a computer-operated character vanishes, a player-operated one loses its HP;
// when it is not the running character the play step is asked to settle the death.
void KillByCommand(cCharaBase& chara, const cCharaBase& runner);

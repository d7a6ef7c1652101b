// The commands that turn a character, fire shots, swing a sword and summon blocks, characters and items.
#pragma once

class cCharaBase;
class cCmdRun;

int CmdTurn(cCharaBase& chara, cCmdRun& run);
int CmdShot(cCharaBase& chara, cCmdRun& run);
int CmdSword(cCharaBase& chara, cCmdRun& run);
int CmdSummonBlock(cCharaBase& chara, cCmdRun& run);
int CmdSummonChara(cCharaBase& chara, cCmdRun& run);
int CmdSummonItem(cCharaBase& chara, cCmdRun& run);

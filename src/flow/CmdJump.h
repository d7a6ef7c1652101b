// The jump command.
#pragma once

class cCharaBase;
class cCmdRun;

// A warp's screen fix ends; the character's own jump runs with the command's prepared speed and time.
int CmdJump(cCharaBase& chara, cCmdRun& run);

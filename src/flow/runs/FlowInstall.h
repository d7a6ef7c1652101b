// The work a character does once per flow it installs: each command's run prepared, and the
// flow's animations scheduled against its command durations.
#pragma once

class cCharaBase;
class cStageData;
class cFlowCmd;
class cCmdRun;
class cFlowRun;

// Duration, movement values and the preparation of the command's type. `cmd` is the character's
// own copy: a jump writes its use time back into it.
void PrepareCmdRun(const cCharaBase& chara, cFlowCmd& cmd, cCmdRun& run);
// The run's anime schedule from its prepared command runs.
void BuildAnimeSchedule(const cStageData& stage, cFlowRun& run);

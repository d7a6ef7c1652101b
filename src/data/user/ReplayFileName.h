// The name a new replay file is offered under.
#pragma once

#include <string>

class cSaveData;

// The extension of the replay files this data version writes.
constexpr const char kReplayExt[] = "rpl4_912";

// "user_data\rpl4\<stage>__<yyyy>__<mm>_<dd>__<hh>_<mm>.rpl4_912": the name of `play`'s stage
// file without folder and extension, extended by the stage's world-map location in `play`, and
// the local time. While that file exists, " (2)" to " (999)" go before the extension: the
// first free number. Empty for an empty stage path (1). 0, empty and a run-log line when every
// number is taken: no replay kept before is overwritten.
int MakeReplayFileName(std::string& out, const cSaveData& play);

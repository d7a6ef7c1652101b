// "背景の変更", "効果音の再生" and "BGMの再生": a background layer shown or hidden, a sound, the music.
#pragma once

#include "flow/FlowContext.h"

// Background `parameter 0` (from 1) shown (0), hidden (1) or turned over (2); another number or
// mode does nothing.
void CmdChangeBackground(const cFlowContext& ctx);
// The sound, unless the command asks for it only while the character is on screen and it is not.
void CmdPlaySound(const cFlowContext& ctx);
// The music of the number with its loop setting, asked of the music manager at once.
void CmdPlayBgm(const cFlowContext& ctx);

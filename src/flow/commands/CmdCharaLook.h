// The commands that change how a character looks: "グラフィックの変更", "基本アニメセットの変更", "アニメの実行" and "キャラエフェクトの実行".
#pragma once

#include "flow/FlowContext.h"

// Graphic kind, graphic number and base sprite row, each limited to what the character keeps.
void CmdChangeGraphic(const cFlowContext& ctx);
// The base animation set, rebuilt only when it changes.
void CmdChangeBaseAnimeSet(const cFlowContext& ctx);
// An animation of Anime.dat started in front of the running ones, tied to the running flow (none
// outside a flow), or every run of that animation stopped.
void CmdPlayAnime(const cFlowContext& ctx);
// The character effect started with its run mode and loop.
void CmdPlayCharaEffect(const cFlowContext& ctx);

// "消滅": characters and shots of a group, or the runner's summoned characters and their shots, taken out of play.
#pragma once

#include "flow/FlowContext.h"

class cCharaBase;
class cFlowCmd;

// What the command takes away (parameter 0).
enum VanishKind : int {
  VANISH_CHARAS = 0,
  VANISH_SHOTS = 1,
  VANISH_CHILDREN = 2,
  VANISH_OWN_SHOTS = 3,
  VANISH_OWN_SHOTS_AND_DESCENDANTS = 4,
  VANISH_DESCENDANTS_WITH_SHOTS = 5,
};
// Range of the group kinds (parameter 2).
enum VanishRange : int { VANISHRANGE_ON_SCREEN = 0, VANISHRANGE_ALL = 1 };

// Summons deeper than this below the runner are left.
inline constexpr int kMaxVanishDepth = 1000;

// Every present character that c summoned, and theirs down to kMaxVanishDepth levels, killed as
// the command kills (KillByCommand for runner), each after its own descendants; withShots: each
// one's own shots first.
void RemoveChildren(cCharaBase& c, const cCharaBase& runner, bool withShots);
// The present shots that c owns go: only flagged while the stage checks hits (the hit processing
// takes them at its next removal), else at once.
void RemoveOwnShots(cCharaBase& c);

void CmdVanish(cCharaBase& chara, const cFlowCmd& cmd);
// The handler of the command type.
void CmdVanish(const cFlowContext& ctx);

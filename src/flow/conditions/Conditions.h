// Condition lists and the owners that test them: map cells, characters, items and flow runs, each with its latch.
#pragma once

#include <vector>

class cCharaBase;
class cChara;
class cCond;
class cFlowRun;
class cItem;
struct cMapBlock;
class cStage;

// One condition, tested for a character (null: only the variable kinds can hold), and a list
// joined by CondJoin (all: empty holds; any: empty fails; another mode fails).
bool CheckCond(cStage& stage, cCond& cond, cCharaBase* chara);
bool CheckCondList(cStage& stage, std::vector<cCond>& list, int mode, cCharaBase* chara);
// The owners' conditions: an empty list holds; a list that held once sets the owner's latch,
// which, with the owner's latch option on, holds from then on without testing. Map cells and
// items are tested for the hero, characters for themselves, flows for their character.
bool CheckBlockCond(cStage& stage, cMapBlock& cell);
bool CheckCharaCond(cStage& stage, cChara& chara);
bool CheckItemCond(cStage& stage, cItem& item);
bool CheckFlowCond(cStage& stage, cFlowRun& run, cCharaBase& chara);

// A character's flow list: installing flows with their runs, re-linking, replacing and removing them, and calling into a run so that flow changes its commands make free nothing in use.
#pragma once

#include <cstddef>
#include <vector>

class cCharaBase;
class cFlow;
class cFlowInterpreter;
class cFlowRun;

// Installs flows: with insert at pos (appended when pos is not a flow index), else as the whole
// flow list. Loops are unrolled, runs built and prepared. Returns the number of flows given.
int SetFlowList(cCharaBase& chara, const std::vector<cFlow>& flows, int insert, int pos);
// Points every run at its flow and that flow's commands and key conditions.
void RelinkFlowRuns(cCharaBase& chara);
void SetFlowRuns(cCharaBase& chara, const std::vector<cFlowRun>& runs);
// Ends and erases flows with their runs and scheduled animations. RemoveFlowsById gives the
// first index erased (-1 none); ID 0 erases every flow and gives 0.
void RemoveFlow(cCharaBase& chara, int index);
int RemoveFlowsById(cCharaBase& chara, int id);

// While a call into one of the runs is under way, a flow change keeps the lists as they were
// (retired) and changes copies; the retired ones are dropped once no such call is under way.
void RetireFlowsInUse(cCharaBase& chara);
void DropRetiredFlows(cCharaBase& chara);

// Calls `call` (a step or a start) on run `index` so that a flow change made by its commands
// frees no record still in use; `liveIndex` receives the run's index afterwards, -1 when its
// flow was removed meanwhile. Returns the call's result.
using FlowRunCall = int (*)(cFlowRun& run, const cFlowInterpreter& flows, cCharaBase& owner);
int CallFlowRun(cCharaBase& chara, std::size_t index, const cFlowInterpreter& flows, FlowRunCall call, int* liveIndex);

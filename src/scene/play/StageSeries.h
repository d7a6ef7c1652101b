// What follows a stage clear: the next file of a numbered stage series, the progress a clear
// leaves in the play data and the scene the play goes on with.
#pragma once

#include <string>

class cSaveData;
class cStage;

// The next stage of a numbered series: out `name` the newest numbered file of it, 1 when one
// exists. nextStage, when not empty, names that stage (with or without its extension); otherwise
// the stage is number seriesNo of the series the stage of `play` belongs to. Outside a series,
// or with seriesNo 0, there is none.
int GetNextStageFile(std::string& name, int seriesNo, const std::string& nextStage, const cSaveData& play);
// 1 when GetNextStageFile finds no next stage: the series ends with this stage.
int HasNoNextStage(int seriesNo, const std::string& nextStage, const cSaveData& play);
// What follows a clear of `stage`: carried statuses stored, the next stage of the series loaded
// for play, or the clear recorded in the play data of the stage's session (and in the challenge file). Answers the
// scene to go to: SCENE_TITLE, SCENE_WORLDMAP, SCENE_STAGESELECT or SCENE_PLAY.
int AdvanceAfterClear(cStage& stage);

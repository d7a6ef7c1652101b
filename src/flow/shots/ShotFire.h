// Firing: the shot command's volleys of clones and the summon commands, laid out by the formations, each object made by SpawnShot.
#pragma once

class cCharaBase;
class cCmdRun;
class cEdShot;
class cFlowRun;
class cShotList;
struct ShotSpawn;

// Fires a shot command: one volley per clone, each laid out by the record's formation.
void FireShot(cShotList& list, cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record);
// Fires a summon command through its formation, once, without a shot list.
void FireSummonChara(cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record);
void FireSummonItem(cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record);
void FireSummonBlock(cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record);
// Makes one object of a formation, by the type of the run's command (11 shot, 12 sword: nothing,
// 13 block, 14 character, 15 item); list is null for the summons.
void SpawnShot(cShotList* list, ShotSpawn& spawn, cCharaBase& shooter, cCmdRun& run, cEdShot& record);

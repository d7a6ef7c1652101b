// Firing the shot command's volleys of clones and the summon commands through the formations, and making each object of a formation.
#include "flow/shots/ShotFire.h"

#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/flows/InputDirection.h"
#include "data/records/PaletteData.h"
#include "data/stage/StageData.h"
#include "flow/movement/Direction.h"
#include "flow/shots/ShotForm.h"
#include "shell/Checked.h"
#include "shell/Random.h"
#include "stage/Stage.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/shots/Shot.h"
#include "stage/shots/ShotList.h"
#include "stage/shots/ShotSteer.h"

namespace {

// The record's direction kind as a direction code for the shooter.
int DirectionCode(int kind, const cCharaBase& shooter, const cFlowRun* flow) {
  const bool right = shooter.m_nDir != 0;
  switch (kind) {
    case DIR_FRONT: return right ? DIR_RIGHT : DIR_LEFT;
    case DIR_BACK: return right ? DIR_LEFT : DIR_RIGHT;
    case DIR_FRONT_Y: return right ? DIR_DOWN : DIR_UP;
    case DIR_BACK_Y: return right ? DIR_UP : DIR_DOWN;
    // The direction held when the flow started, as RunTrigger recorded it, not the one held now;
    // without a flow it counts as 0.
    case DIR_INPUT: {
      return InputToDirection(flow ? flow->m_nStartDir : 0, 0, shooter.m_nDir, ReplayVersion(shooter));
    }
    default: return kind;
  }
}

// A volley's angle: mirrored for a shooter facing right when asked, then spread at random.
int VolleyAngle(const cEdShot& record, int angle, const cCharaBase& shooter) {
  // 30 becomes 330, the same turn the other way round.
  if (record.m_bMirrorAngle && shooter.m_nDir != 0) angle = 360 - angle;
  // A spread of 0 draws no number, so such a shot leaves the stage's random sequence untouched.
  if (record.m_sSpread != 0) angle += shooter.m_lpStage->Random().Range(-record.m_sSpread, record.m_sSpread);
  return angle;
}

// Screen rectangles the formations and aims read; a player's is kept fresh by its own update.
void RefreshForFiring(cCharaBase& shooter, const cEdShot& record) {
  // ShotFrameOf builds its frame from the screen rectangle, so this has to run before the
  // formation does.
  if (shooter.m_nOperation != 0) shooter.UpdateScreenRect();
  cCharaBase* form = CheckedAt(shooter.m_vecTarget, record.m_cFormTargetSlot);
  cCharaBase* move = CheckedAt(shooter.m_vecTarget, record.m_cMoveTargetSlot);
  if (form && form->m_nOperation != 0) form->UpdateScreenRect();
  // One character may sit in both target slots; it is then updated once.
  if (move && move != form && move->m_nOperation != 0) move->UpdateScreenRect();
}

void RunFormation(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn) {
  CheckedAt(g_ShotFormTable, record.m_cFormation)(list, shooter, run, record, spawn);
}

// The common palette, or the palette of the shooter's stage.
cPaletteData& SummonPalette(const cEdShot& record, const cCharaBase& shooter) {
  return record.m_cSummonPalette == 0 ? g_CommonPalette : shooter.StageData().m_Palette;
}

template <class T>
std::vector<T>& SummonList(const cEdShot& record, const cCharaBase& shooter) {
  return SummonPalette(record, shooter).List<T>();
}

template <class T>
bool SummonIndexPastEnd(const cEdShot& record, const cCharaBase& shooter) {
  // With 5 definitions, index 4 is the last that can fire. The summons test this first and quietly
  // do nothing, so SpawnShot's later lookup in the same list stays below its end.
  return record.m_sSummonIndex >= static_cast<int>(SummonList<T>(record, shooter).size());
}

// One formation call, for a summon of objects of w x h pixels.
void FireSummon(cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record, int w, int h) {
  // Unlike FireShot there is no clone loop: the formation runs once with the launch offsets of
  // clone 0. The size is set first because formations space and centre their objects by it.
  ShotSpawn spawn;
  spawn.m_nW = w;
  spawn.m_nH = h;
  spawn.m_nDirCode = DirectionCode(record.m_cDirKind, shooter, flow);
  // Unlike RefreshForFiring, this updates the shooter even when it is a player, and it leaves the
  // targets' rectangles alone.
  shooter.UpdateScreenRect();
  spawn.m_dSpeed = 1.0;
  spawn.m_nOffX = record.GetLaunchOffsetX(0, shooter.m_nDir);
  spawn.m_nOffY = record.GetLaunchOffsetY(0, shooter.m_nDir);
  RunFormation(nullptr, shooter, run, record, spawn);
}

int SummonGroup(const cEdShot& record, const cCharaBase& shooter, const cCharaData& definition) {
  // The new character's group: 1 takes the shooter's, 2 the one in the record, and the other
  // values keep the definition's own.
  switch (record.m_cSummonGroup) {
    case 1: return shooter.m_nBlockKind;
    case 2: return record.m_cGroup;
    default: return definition.m_cProbeKind;
  }
}

void SpawnOneShot(cShotList& list, ShotSpawn& spawn, cCharaBase& shooter, cEdShot& record) {
  cShot shot;
  // The shot takes the current ID and the counter moves on afterwards, so the next object of the
  // same formation gets the following number.
  shot.SetFromEdShot(shooter.m_lpStage->Ids().m_nNextShotId, shooter, CMD_SHOT, record, spawn);
  cShot& added = list.Add(shot);
  ++shooter.m_lpStage->Ids().m_nNextShotId;
  const int kind = added.m_EdShot.m_cMoveKind;
  // Only "ターゲットを狙う" and "ターゲットへ誘導" keep their target.
  if (kind != SHOTMOVE_AIM_TARGET && kind != SHOTMOVE_HOME_TARGET) added.m_lpTarget = nullptr;
  // Entered last, once it is settled whether the shot keeps its target.
  added.EnterRefs();
}

}  // namespace

void FireShot(cShotList& list, cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record) {
  ShotSpawn spawn;
  // Scale 1 is 16 pixels and scale 2 is 32, always square.
  spawn.m_nW = spawn.m_nH = record.m_cScale * 16;
  spawn.m_nDirCode = DirectionCode(record.m_cDirKind, shooter, flow);
  RefreshForFiring(shooter, record);

  // Speeds are stored in tenths: 35 becomes 3.5, and a step of 5 adds 0.5 for each further clone.
  double speed = record.m_sSpeed * 0.1;
  int angle = VolleyAngle(record, record.m_sAngle, shooter);
  int range = record.m_sRange;
  int lifetime = record.m_sLifetime;
  // The count is of extra volleys, so 0 still fires one and 2 fires three, numbered 0 to 2.
  for (int i = 0; i <= record.m_cCloneNum; ++i) {
    spawn.m_nClone = i;
    // The spawn is shared by all volleys and aiming may overwrite its speed in GetAimAngle, so
    // every pass writes the values again from the locals; the running sum in speed is never
    // touched by a formation.
    spawn.m_dSpeed = speed;
    spawn.m_nAngle = angle;
    spawn.m_nRange = range;
    spawn.m_nLifetime = lifetime;
    spawn.m_nOffX = record.GetLaunchOffsetX(i, shooter.m_nDir);
    spawn.m_nOffY = record.GetLaunchOffsetY(i, shooter.m_nDir);
    RunFormation(&list, shooter, run, record, spawn);
    speed += record.m_sSpeedStep * 0.1;
    // Worked out from the record each time instead of added to the last angle, so neither the
    // mirroring nor the random spread builds up. Angle 10 with step 15 gives 10, 25, 40, or
    // mirrored 350, 335, 320. With a spread, one number is drawn before the loop and one in each
    // pass; moving this call would shift the random numbers that follow.
    angle = VolleyAngle(record, record.m_sAngle + record.m_sAngleStep * (i + 1), shooter);
    range += record.m_sRangeStep;
    lifetime += record.m_sLifetimeStep;
  }
}

void FireSummonChara(cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record) {
  if (SummonIndexPastEnd<cCharaData>(record, shooter)) return;
  const cCharaData& definition = CheckedAt(SummonList<cCharaData>(record, shooter), record.m_sSummonIndex);
  // Definitions with another value here are not summoned, and the command ends without an error.
  if (definition.m_cOperatedBy != 1) return;
  // An enlarged character takes up several cells, and the formation must lay out its objects by
  // that full size.
  const int size = definition.m_cEnlarge * cMover::kCellSize;
  FireSummon(shooter, flow, run, record, size, size);
}

void FireSummonItem(cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record) {
  if (SummonIndexPastEnd<cItemData>(record, shooter)) return;
  const cItemData& definition = CheckedAt(SummonList<cItemData>(record, shooter), record.m_sSummonIndex);
  const int size = definition.m_cEnlarge * cMover::kCellSize;
  FireSummon(shooter, flow, run, record, size, size);
}

void FireSummonBlock(cCharaBase& shooter, const cFlowRun* flow, cCmdRun& run, cEdShot& record) {
  if (SummonIndexPastEnd<cBlockData>(record, shooter)) return;
  // A toggling summon changes each cell once per firing.
  if (record.m_cBlockMode == 2) shooter.m_lpStage->StepFlags().m_vecSummonedCell.clear();
  // Blocks have no enlargement: each takes exactly one cell.
  FireSummon(shooter, flow, run, record, cMover::kCellSize, cMover::kCellSize);
}

void SpawnShot(cShotList* list, ShotSpawn& spawn, cCharaBase& shooter, cCmdRun& run, cEdShot& record) {
  cStage& scene = *shooter.m_lpStage;
  // The object depends on the running command, not on the record, so one formation serves shots
  // and summons alike. A run without a command makes nothing.
  switch (run.m_pCmd ? run.m_pCmd->m_cType : static_cast<int>(CMD_NONE)) {
    case CMD_SHOT:
      // A shot needs a list to live in; without one nothing is made.
      if (list) SpawnOneShot(*list, spawn, shooter, record);
      return;
    case CMD_SUMMON_BLOCK:
      scene.SummonBlock(spawn.m_nX, spawn.m_nY, record,
                        CheckedAt(SummonList<cBlockData>(record, shooter), record.m_sSummonIndex));
      return;
    case CMD_SUMMON_CHARA: {
      const cCharaData& definition = CheckedAt(SummonList<cCharaData>(record, shooter), record.m_sSummonIndex);
      // The flip turns the new character against its shooter: direction 0 gives 1, and any other
      // gives 0. Without it both face the same way.
      const int dir = record.m_bSummonFlip ? (shooter.m_nDir != 0 ? 0 : 1) : shooter.m_nDir;
      // The next ID is handed over, but unlike for shots the counter is not advanced in this
      // function.
      scene.SummonChara(spawn.m_nX, spawn.m_nY, dir, SummonGroup(record, shooter, definition), record, definition,
                        scene.Ids().m_nNextCharaId, &shooter);
      return;
    }
    case CMD_SUMMON_ITEM:
      scene.SummonItem(spawn.m_nX, spawn.m_nY, record,
                       CheckedAt(SummonList<cItemData>(record, shooter), record.m_sSummonIndex),
                       scene.Ids().m_nNextItemId);
      return;
    default:  // a sword builds its object itself
      return;
  }
}

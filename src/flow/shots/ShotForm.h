// Shot formations: how each volley or summon is laid out around its shooter or target, the direction angles, the rotated start point and the aim toward a target.
#pragma once

#include <array>

#include "data/flows/ShotParamTable.h"

class cCharaBase;
class cCmdRun;
class cEdShot;
class cShotList;
struct ShotSpawn;

inline constexpr double kShotK = 0.7071067811865476;  // 1 / square root of 2
// Degrees to radians: the formations' own constant, a little below the nearest double of pi / 180.
inline constexpr double kShotDegToRad = 0.017453292519943278;
inline constexpr double kShotRadToDeg = 57.29577951308232;
inline constexpr int kShotDirCodes = 13;

// Angle of each direction code in degrees (0 left, 90 up, 180 right, 270 down); the codes
// resolved before a formation runs (front, back, input) hold 0.
extern const std::array<double, kShotDirCodes> g_dShotDirAngle;
extern const std::array<int, kShotDirCodes> g_nShotDirAngle;

// A formation fills the spawn record and makes each object through SpawnShot; list is null for
// the summons.
using ShotFormFn = void (*)(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn);
void ShotFormStraightA(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn);
void ShotFormStraightB(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn);
void ShotFormSpread(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn);
void ShotFormThunder(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn);
void ShotFormExplosion(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn);
void ShotFormSurround(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn);
// Indexed by the record's formation.
extern const std::array<ShotFormFn, SHOT_FORM_COUNT> g_ShotFormTable;

// The start point (m_nStartX, m_nStartY) of one object of the spawn's size placed around the
// shooter at the angle.
void ShotPlaceRotated(ShotSpawn& spawn, const cCharaBase& shooter, int angle);
// Degrees from the stage point (x, y) toward the shooter's formation target (ahead of the shooter
// without one). Under an auto-scrolling view it aims where the shot meets a target that scrolls
// along, and then replaces the spawn's speed by the one of that approach.
int GetAimAngle(int x, int y, const cCharaBase& shooter, const cEdShot& record, ShotSpawn& spawn);

// What the formations share.

// A graphic rectangle in stage pixels: left, top, last column, last row, cell size and centre.
struct ShotFrame {
  int nL = 0, nT = 0, nR = 0, nB = 0;
  int nCW = 0, nCH = 0;
  int nCX = 0, nCY = 0;
  double dScrollX = 0.0, dScrollY = 0.0;  // the view of the object's stage
};
ShotFrame ShotFrameOf(const cCharaBase& chara);
// Formation value `slot` of the record, kept inside the range the formation allows.
int ShotFormValue(const cEdShot& record, int formation, int slot);
// The codes of the eight directions; a formation that lays out by direction fires nothing for the
// others.
bool IsShotLayoutDir(int code);
// The spawn's velocity along the direction code (one of the eight), diagonals at K times the speed.
void SetShotDirVelocity(ShotSpawn& spawn);
// The spawn's velocity leaving at the angle with the spawn's speed.
void SetShotAngle(ShotSpawn& spawn, double angle);
// The diagonal codes' reference point: the shooter's centre moved toward the direction and then
// by half the object.
void ShotCorner(const ShotFrame& f, const ShotSpawn& spawn, double* x0, double* y0);
// The angle a volley leaves at before its own offset: toward the target from the centre of the
// first object (at the spawn's start) when aiming, else the direction's.
int ShotBaseAngle(const cCharaBase& shooter, const cEdShot& record, ShotSpawn& spawn);
// The same from the shooter's centre moved by the launch offset: where a turned formation stands.
int ShotTurnAngle(const ShotFrame& f, const cCharaBase& shooter, const cEdShot& record, ShotSpawn& spawn);
// Makes n objects at the spawn's start, start + step, start + 2 x step and so on.
void SpawnShotLine(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn, int n);
// The object a formation closes in on: the shooter's formation target, the hero or the shooter;
// null when there is none.
cCharaBase* ShotFormObject(cCharaBase& shooter, const cEdShot& record);

// What the shot formations share: the direction angles, the formation table, the rectangle a formation is placed at, velocities and lines of objects.
#include "flow/shots/ShotForm.h"

#include <algorithm>
#include <cmath>

#include "data/flows/EdShot.h"
#include "data/flows/FlowEnums.h"
#include "flow/shots/ShotFire.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"

// The two tables hold the same angles as double and as int and must be changed together. The
// diagonals are 45 up-left, 315 down-left, 135 up-right and 225 down-right, matching the signs in
// SetShotDirVelocity.
const std::array<double, kShotDirCodes> g_dShotDirAngle = {0, 0, 0, 180, 0, 0, 90, 270, 45, 315, 135, 225, 0};
const std::array<int, kShotDirCodes> g_nShotDirAngle = {0, 0, 0, 180, 0, 0, 90, 270, 45, 315, 135, 225, 0};

// The order is the formation number stored in the record, so a new formation goes where its number
// says.
const std::array<ShotFormFn, SHOT_FORM_COUNT> g_ShotFormTable = {
    ShotFormStraightA, ShotFormStraightB, ShotFormSpread, ShotFormThunder, ShotFormExplosion, ShotFormSurround,
};

ShotFrame ShotFrameOf(const cCharaBase& chara) {
  ShotFrame f;
  f.dScrollX = chara.m_lpStage->Camera().m_ScrollX.m_dPos;
  f.dScrollY = chara.m_lpStage->Camera().m_ScrollY.m_dPos;
  // The scroll is cut to whole pixels before it is added: left 100 under a scroll of 50.7 gives
  // 150, and a 32 pixel cell then has its centre at 166. The uncut scroll stays in the frame.
  const int sx = Trunc(f.dScrollX);
  const int sy = Trunc(f.dScrollY);
  f.nL = chara.m_rcScreen.left + sx;
  f.nT = chara.m_rcScreen.top + sy;
  f.nR = chara.m_rcScreen.right + sx;
  f.nB = chara.m_rcScreen.bottom + sy;
  f.nCW = chara.m_rcCell.right;
  f.nCH = chara.m_rcCell.bottom;
  // The centre comes from the cell size, not from the right edge, which is the last column and
  // therefore one less than left plus width.
  f.nCX = f.nL + (f.nCW >> 1);
  f.nCY = f.nT + (f.nCH >> 1);
  return f;
}

int ShotFormValue(const cEdShot& record, int formation, int slot) {
  // The table is flat, with SHOT_PARAM_SLOTS entries for each formation in turn.
  const cParamDesc& desc = g_ShotFormParamTable[static_cast<std::size_t>(formation * SHOT_PARAM_SLOTS + slot)];
  // A value the editor could not have stored would make rows and gaps of any size.
  return std::clamp<int>(record.m_sFormParam[slot], desc.m_sMin, desc.m_sMax);
}

bool IsShotLayoutDir(int code) {
  // The range test relies on the up, down and diagonal codes being numbered without a gap.
  return code == DIR_LEFT || code == DIR_RIGHT || (code >= DIR_UP && code <= DIR_DOWN_RIGHT);
}

void SetShotDirVelocity(ShotSpawn& spawn) {
  const double s = spawn.m_dSpeed;
  // Speed 10 gives about 7.07 on each axis, so a diagonal is as fast as a straight line.
  const double k = kShotK * s;
  auto set = [&spawn](double vx, double vy) {
    spawn.m_dVX = vx;
    spawn.m_dVY = vy;
  };
  switch (spawn.m_nDirCode) {
    case DIR_LEFT: set(-s, 0); break;
    case DIR_RIGHT: set(s, 0); break;
    case DIR_UP: set(0, -s); break;
    case DIR_DOWN: set(0, s); break;
    case DIR_UP_LEFT: set(-k, -k); break;
    case DIR_DOWN_LEFT: set(-k, k); break;
    case DIR_UP_RIGHT: set(k, -k); break;
    case DIR_DOWN_RIGHT: set(k, k); break;
    // Any other code leaves the velocity as it was.
    default: break;
  }
}

void SetShotAngle(ShotSpawn& spawn, double angle) {
  const double rad = angle * kShotDegToRad;
  // Both signs are negative because 0 points left and 90 up, while y grows downward: speed 4 at 0
  // degrees gives (-4, 0).
  spawn.m_dVX = -spawn.m_dSpeed * std::cos(rad);
  spawn.m_dVY = -spawn.m_dSpeed * std::sin(rad);
}

void ShotCorner(const ShotFrame& f, const ShotSpawn& spawn, double* x0, double* y0) {
  const int code = spawn.m_nDirCode;
  const int hw = spawn.m_nW >> 1;
  const int hh = spawn.m_nH >> 1;
  // The code must be a diagonal, since any other one would be taken as down-right. With a 32 x 32
  // shooter and a 16 x 16 object the shift is 23 x K to the left and 24 x K on the other sides.
  const bool left = code == DIR_UP_LEFT || code == DIR_DOWN_LEFT;
  const bool up = code == DIR_UP_LEFT || code == DIR_UP_RIGHT;
  *x0 = left ? f.nCX + kShotK * (1 - (f.nCW >> 1) - hw) - hw
             : f.nCX + kShotK * (f.nR - f.nL - (f.nCW >> 1) + hw + 1) - hw;
  *y0 = up ? f.nCY - kShotK * ((f.nCH >> 1) + hh) - hh : f.nCY + kShotK * (f.nB - f.nT - (f.nCH >> 1) + hh + 1) - hh;
}

int ShotBaseAngle(const cCharaBase& shooter, const cEdShot& record, ShotSpawn& spawn) {
  if (!record.m_bAim) return CheckedAt(g_nShotDirAngle, spawn.m_nDirCode);
  // The start point must be set before this call, and the velocity after it, because aiming may
  // replace the spawn's speed.
  return GetAimAngle(spawn.m_nStartX + (spawn.m_nW >> 1), spawn.m_nStartY + (spawn.m_nH >> 1), shooter, record, spawn);
}

int ShotTurnAngle(const ShotFrame& f, const cCharaBase& shooter, const cEdShot& record, ShotSpawn& spawn) {
  if (!record.m_bAim) return CheckedAt(g_nShotDirAngle, spawn.m_nDirCode);
  // The start point cannot serve here, as ShotPlaceRotated needs this angle to find it.
  return GetAimAngle(f.nCX + spawn.m_nOffX, f.nCY + spawn.m_nOffY, shooter, record, spawn);
}

void SpawnShotLine(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn, int n) {
  for (int i = 0; i < n; ++i) {
    // Counted from the start each time: start 100 and step 20 give 100, 120, 140. With n at 0
    // nothing is made.
    spawn.m_nX = spawn.m_nStartX + i * spawn.m_nStepX;
    spawn.m_nY = spawn.m_nStartY + i * spawn.m_nStepY;
    SpawnShot(list, spawn, shooter, run, record);
  }
}

cCharaBase* ShotFormObject(cCharaBase& shooter, const cEdShot& record) {
  switch (record.m_cFormTarget) {
    // The slot may be empty, so callers have to expect null here too.
    case 0: return CheckedAt(shooter.m_vecTarget, record.m_cFormTargetSlot);
    case 1: return shooter.m_lpStage->Hero();
    case 2: return &shooter;
    default: return nullptr;
  }
}

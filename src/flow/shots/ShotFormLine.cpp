// The line formations: "直進A", a line across the flight centred on the shooter, and "直進B", a column standing at the shooter's front.
#include <cmath>

#include "data/flows/EdShot.h"
#include "data/flows/FlowEnums.h"
#include "flow/shots/ShotForm.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

namespace {

// Places a volley along one straight line and sets a single velocity for it. Both entry points
// turn the shooter's frame, the form value and the direction into a start and a step held in
// spawn, add the launch offset, set the velocity and pass spawn to SpawnShotLine. The order
// matters, because the offset is added to the start that the layout wrote, and the velocity code
// is given spawn with its final start. A count of zero or less, or a direction refused by
// IsShotLayoutDir, launches nothing.
constexpr int kFormStraightA = 0;
constexpr int kFormStraightB = 1;

// Start and steps of "直進A" by the direction code alone.
void LayOutByDirection(const ShotFrame& f, ShotSpawn& spawn, int n, int g, int g2) {
  const int code = spawn.m_nDirCode;
  const int w = spawn.m_nW;
  const int h = spawn.m_nH;
  const int hw = w >> 1;
  const int hh = h >> 1;
  switch (code) {
    case DIR_LEFT:
    case DIR_RIGHT:
      spawn.m_nStartX = code == DIR_LEFT ? f.nL + 1 - w : f.nR + 1;
      // Half the line's full length lies above the centre. With n = 3, h = 32 and g = 16 the start
      // is nCY - 16 - 48 = nCY - 64 and the step 48, so the line ends at nCY + 64.
      spawn.m_nStartY = f.nCY - (n - 1) * g2 - n * hh;
      spawn.m_nStepX = 0;
      spawn.m_nStepY = g + h;
      return;
    case DIR_UP:
    case DIR_DOWN:
      spawn.m_nStartX = f.nCX - (n - 1) * g2 - n * hw;
      spawn.m_nStartY = code == DIR_UP ? f.nT - h : f.nB + 1;
      spawn.m_nStepX = g + w;
      spawn.m_nStepY = 0;
      return;
    default: {
      double x0 = 0.0;
      double y0 = 0.0;
      ShotCorner(f, spawn, &x0, &y0);
      // The line runs left to right, rising for the up-left and down-right flights.
      const bool rising = code == DIR_UP_LEFT || code == DIR_DOWN_RIGHT;
      // g2 + hh is half of one g + h step, so n - 1 of them move the start back by half the line
      // and leave its middle at the corner point.
      const double dy = kShotK * (n - 1) * (g2 + hh);
      spawn.m_nStartX = Trunc(x0 - kShotK * (n - 1) * (g2 + hw));
      spawn.m_nStartY = Trunc(rising ? y0 + dy : y0 - dy);
      spawn.m_nStepX = Trunc(kShotK * (g + w));
      spawn.m_nStepY = Trunc(rising ? -kShotK * (g + h) : kShotK * (g + h));
      return;
    }
  }
}

// Start and steps of "直進A" turned to the angle around the rotated reference point.
void LayOutTurned(ShotSpawn& spawn, int n, int g, int g2, double angle) {
  const int hw = spawn.m_nW >> 1;
  const int hh = spawn.m_nH >> 1;
  const double d = std::sin(angle * kShotDegToRad);
  const double c = std::cos(angle * kShotDegToRad);
  double x = spawn.m_nStartX;
  double y = spawn.m_nStartY;
  // Both branches step at right angles to the flight and differ only in which end comes first. At
  // angle 0 with n = 3, h = 32 and g = 16, y moves down by 24 * 2 = 48 and the step is -48, giving
  // offsets of 48, 0 and -48 around the reference point.
  if ((d >= 0) == (c >= 0)) {
    x -= d * (g2 + hw) * (n - 1);
    y += c * (g2 + hh) * (n - 1);
    spawn.m_nStepX = Trunc(d * (g + spawn.m_nW));
    spawn.m_nStepY = Trunc(c * (-g - spawn.m_nH));
  } else {
    x += d * (g2 + hw) * (n - 1);
    y -= c * (g2 + hh) * (n - 1);
    spawn.m_nStepX = Trunc(d * (-g - spawn.m_nW));
    spawn.m_nStepY = Trunc(c * (g + spawn.m_nH));
  }
  spawn.m_nStartX = Trunc(x);
  spawn.m_nStartY = Trunc(y);
}

void AddLaunchOffset(ShotSpawn& spawn) {
  spawn.m_nStartX += spawn.m_nOffX;
  spawn.m_nStartY += spawn.m_nOffY;
}

// The velocity of a layout kept by direction: along the direction, or at the volley's angle.
void SetLineVelocity(const cCharaBase& shooter, const cEdShot& record, ShotSpawn& spawn) {
  if (spawn.m_nAngle == 0 && !record.m_bAim)
    SetShotDirVelocity(spawn);
  else
    SetShotAngle(spawn, ShotBaseAngle(shooter, record, spawn) + spawn.m_nAngle);
}

}  // namespace

void ShotFormStraightA(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn) {
  const int n = record.m_cShotNum;
  if (n <= 0 || !IsShotLayoutDir(spawn.m_nDirCode)) return;
  const ShotFrame f = ShotFrameOf(shooter);
  const int value = ShotFormValue(record, kFormStraightA, 0);
  const int g = value * 16;
  const int g2 = value * 8;
  if (!record.m_bFormRotate || (spawn.m_nAngle == 0 && !record.m_bAim)) {
    LayOutByDirection(f, spawn, n, g, g2);
    AddLaunchOffset(spawn);
    SetLineVelocity(shooter, record, spawn);
  } else {
    int angle = ShotTurnAngle(f, shooter, record, spawn) + spawn.m_nAngle;
    ShotPlaceRotated(spawn, shooter, angle);
    // Aiming is measured from the centre of the placed object, so it has to follow
    // ShotPlaceRotated. The launch offset is added by hand here because the start does not contain
    // it yet.
    if (record.m_bAim)
      angle = GetAimAngle(spawn.m_nStartX + spawn.m_nOffX + (spawn.m_nW >> 1),
                          spawn.m_nStartY + spawn.m_nOffY + (spawn.m_nH >> 1), shooter, record, spawn) +
              spawn.m_nAngle;
    LayOutTurned(spawn, n, g, g2, angle);
    AddLaunchOffset(spawn);
    SetShotAngle(spawn, angle);
  }
  SpawnShotLine(list, shooter, run, record, spawn, n);
}

void ShotFormStraightB(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn) {
  const int n = record.m_cShotNum;
  const int code = spawn.m_nDirCode;
  if (n <= 0 || !IsShotLayoutDir(code)) return;
  const ShotFrame f = ShotFrameOf(shooter);
  const int g = ShotFormValue(record, kFormStraightB, 0) * 16;
  // A vertical flight names no side, so m_nDir picks it: nonzero puts the column at the right
  // edge.
  const bool front = code == DIR_RIGHT || code == DIR_UP_RIGHT || code == DIR_DOWN_RIGHT ||
                     ((code == DIR_UP || code == DIR_DOWN) && shooter.m_nDir != 0);
  spawn.m_nStartX = front ? f.nR + 1 : f.nL + 1 - spawn.m_nW;
  // The first object's bottom row lies on nB, and the negative step stacks the others upward from
  // there.
  spawn.m_nStartY = f.nB - spawn.m_nH + 1;
  spawn.m_nStepX = 0;
  spawn.m_nStepY = -(g + spawn.m_nH);
  AddLaunchOffset(spawn);
  SetLineVelocity(shooter, record, spawn);
  SpawnShotLine(list, shooter, run, record, spawn, n);
}

// The formation "拡散": a fan of objects leaving one point in front of the shooter, one angle step apart.
#include "data/flows/EdShot.h"
#include "data/flows/FlowEnums.h"
#include "flow/shots/ShotFire.h"
#include "flow/shots/ShotForm.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

namespace {

// Launches a fan from a single point: the start is found once, by direction or by rotation, and
// then only the angle changes between SpawnShot calls. The launch offset goes in before
// ShotBaseAngle is called, since that call receives spawn and must be given the final start.
constexpr int kFormSpread = 2;

// Straight flights centre the object across the flight, just as a line of one would be; diagonal
// ones take the point from ShotCorner.
void PlaceByDirection(const ShotFrame& f, ShotSpawn& spawn) {
  const int w = spawn.m_nW;
  const int h = spawn.m_nH;
  switch (spawn.m_nDirCode) {
    case DIR_LEFT:
      spawn.m_nStartX = f.nL + 1 - w;
      spawn.m_nStartY = f.nCY - (h >> 1);
      return;
    case DIR_RIGHT:
      spawn.m_nStartX = f.nR + 1;
      spawn.m_nStartY = f.nCY - (h >> 1);
      return;
    case DIR_UP:
      spawn.m_nStartX = f.nCX - (w >> 1);
      spawn.m_nStartY = f.nT - h;
      return;
    case DIR_DOWN:
      spawn.m_nStartX = f.nCX - (w >> 1);
      spawn.m_nStartY = f.nB + 1;
      return;
    default: {
      double x0 = 0.0;
      double y0 = 0.0;
      ShotCorner(f, spawn, &x0, &y0);
      spawn.m_nStartX = Trunc(x0);
      spawn.m_nStartY = Trunc(y0);
      return;
    }
  }
}

}  // namespace

void ShotFormSpread(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn) {
  const int n = record.m_cShotNum;
  if (n <= 0 || !IsShotLayoutDir(spawn.m_nDirCode)) return;
  const ShotFrame f = ShotFrameOf(shooter);
  if (record.m_bFormRotate && (spawn.m_nAngle != 0 || record.m_bAim))
    ShotPlaceRotated(spawn, shooter, ShotTurnAngle(f, shooter, record, spawn) + spawn.m_nAngle);
  else
    PlaceByDirection(f, spawn);
  spawn.m_nStartX += spawn.m_nOffX;
  spawn.m_nStartY += spawn.m_nOffY;
  spawn.m_nX = spawn.m_nStartX;
  spawn.m_nY = spawn.m_nStartY;

  const int step = ShotFormValue(record, kFormSpread, 0);
  const int half = n >> 1;
  // Centres the fan on the base angle. With a step of 10, five objects begin 20 degrees back and
  // run from -20 to 20, while four begin 10 * 1.5 = 15 back and run -15, -5, 5, 15, leaving no
  // object on the middle line.
  const double first = n % 2 != 0 ? step * half : step * (half - 0.5);
  double angle = ShotBaseAngle(shooter, record, spawn) + spawn.m_nAngle - first;
  for (int i = 0; i < n; ++i) {
    SetShotAngle(spawn, angle);
    SpawnShot(list, spawn, shooter, run, record);
    angle += step;
  }
}

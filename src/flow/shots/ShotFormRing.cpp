// The ring formations: "爆発", a ring leaving the shooter's centre, and "包囲", a ring closing in on an object.
#include <cmath>

#include "data/flows/EdShot.h"
#include "flow/shots/ShotFire.h"
#include "flow/shots/ShotForm.h"
#include "shell/Checked.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

namespace {

// Launches n objects spaced evenly over a full turn, beginning at the direction's table angle plus
// the volley's own angle. One formation starts them all at the shooter's centre, while the other
// spreads them on a circle around the object from ShotFormObject and launches nothing when there
// is none. Each pass rewrites the angle, and for the circle also the position, in the shared spawn
// before SpawnShot is called.
constexpr int kFormSurround = 5;

double StartAngle(const ShotSpawn& spawn) { return CheckedAt(g_dShotDirAngle, spawn.m_nDirCode) + spawn.m_nAngle; }

}  // namespace

void ShotFormExplosion(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn) {
  const int n = record.m_cShotNum;
  if (n <= 0) return;
  const ShotFrame f = ShotFrameOf(shooter);
  spawn.m_nStartX = f.nCX - (spawn.m_nW >> 1) + spawn.m_nOffX;
  spawn.m_nStartY = f.nCY - (spawn.m_nH >> 1) + spawn.m_nOffY;
  spawn.m_nX = spawn.m_nStartX;
  spawn.m_nY = spawn.m_nStartY;
  // The early return for n <= 0 keeps this division valid; n = 8 gives 45 degrees.
  const double step = 360.0 / n;
  double angle = StartAngle(spawn);
  for (int i = 0; i < n; ++i) {
    SetShotAngle(spawn, angle);
    SpawnShot(list, spawn, shooter, run, record);
    angle += step;
  }
}

void ShotFormSurround(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn) {
  const int n = record.m_cShotNum;
  if (n <= 0) return;
  cCharaBase* object = ShotFormObject(shooter, record);
  if (!object) return;
  const ShotFrame f = ShotFrameOf(*object);
  // This is the top left of an object centred on the target, so adding the radius below puts
  // object centres, not corners, on the circle. The launch offset shifts the whole ring.
  spawn.m_nStartX = f.nL + (f.nCW >> 1) - (spawn.m_nW >> 1) + spawn.m_nOffX;
  spawn.m_nStartY = f.nT + (f.nCH >> 1) - (spawn.m_nH >> 1) + spawn.m_nOffY;
  const int r = ShotFormValue(record, kFormSurround, 0) * 16;
  const double step = 360.0 / n;
  double angle = StartAngle(spawn);
  for (int i = 0; i < n; ++i) {
    const double c = std::cos(angle * kShotDegToRad);
    const double s = std::sin(angle * kShotDegToRad);
    spawn.m_nX = spawn.m_nStartX + Trunc(r * c + 0.5);
    spawn.m_nY = spawn.m_nStartY + Trunc(r * s + 0.5);
    SetShotAngle(spawn, angle);  // toward the centre for a positive speed
    SpawnShot(list, spawn, shooter, run, record);
    angle += step;
  }
}

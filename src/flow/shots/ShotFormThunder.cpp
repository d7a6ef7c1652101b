// The formation "落雷": rows of columns coming in from the screen border behind the flight toward an object.
#include "data/flows/EdShot.h"
#include "data/flows/FlowEnums.h"
#include "flow/shots/ShotFire.h"
#include "flow/shots/ShotForm.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

namespace {

constexpr int kFormThunder = 3;

// Where the 45-degree line through the object's centre, traced back against a diagonal flight,
// meets the screen border.
void BorderPoint(const ShotFrame& f, int code, double* p, double* q) {
  const double sx = f.dScrollX;
  const double sy = f.dScrollY;
  const bool fromRight = code == DIR_UP_LEFT || code == DIR_DOWN_LEFT;
  const bool fromBottom = code == DIR_UP_LEFT || code == DIR_UP_RIGHT;
  const double dx = fromRight ? sx + cMover::kScreenW - f.nCX : f.nCX - sx;
  const double dy = fromBottom ? sy + cMover::kScreenH - f.nCY : f.nCY - sy;
  const double t = dx < dy ? dx : dy;
  *p = fromRight ? f.nCX + t : f.nCX - t;
  *q = fromBottom ? f.nCY + t : f.nCY - t;
}

// The first row's start and the step from row to row.
void LayOutRows(const ShotFrame& f, ShotSpawn& spawn, int gap) {
  const int code = spawn.m_nDirCode;
  const int w = spawn.m_nW;
  const int h = spawn.m_nH;
  const double sx = f.dScrollX;
  const double sy = f.dScrollY;
  switch (code) {
    case DIR_LEFT:
    case DIR_RIGHT:
      spawn.m_nStartX = Trunc(code == DIR_LEFT ? sx + cMover::kScreenW - w : sx);
      spawn.m_nStartY = f.nCY - (h >> 1);
      spawn.m_nStepX = code == DIR_LEFT ? -(w + gap) : w + gap;
      spawn.m_nStepY = 0;
      return;
    case DIR_UP:
    case DIR_DOWN:
      spawn.m_nStartX = f.nCX - (w >> 1);
      spawn.m_nStartY = Trunc(code == DIR_UP ? sy + cMover::kScreenH - h : sy);
      spawn.m_nStepX = 0;
      spawn.m_nStepY = code == DIR_UP ? -(h + gap) : h + gap;
      return;
    default: {
      double p = 0.0;
      double q = 0.0;
      BorderPoint(f, code, &p, &q);
      const bool left = code == DIR_UP_LEFT || code == DIR_DOWN_LEFT;
      const bool up = code == DIR_UP_LEFT || code == DIR_UP_RIGHT;
      spawn.m_nStartX = Trunc(left ? p - w : p);
      spawn.m_nStartY = Trunc(up ? q - h : q);
      const int stepX = Trunc(kShotK * (w + gap));
      const int stepY = Trunc(kShotK * (h + gap));
      spawn.m_nStepX = left ? -stepX : stepX;
      spawn.m_nStepY = up ? -stepY : stepY;
      return;
    }
  }
}

// The step from column to column, and the start moved back so that the m columns stand centred
// on the object's centre line.
void LayOutColumns(ShotSpawn& spawn, int m, int value) {
  const int code = spawn.m_nDirCode;
  // Signs of the column direction on each axis.
  const int ux = code == DIR_LEFT || code == DIR_RIGHT ? 0 : 1;
  const int uy = code == DIR_UP || code == DIR_DOWN ? 0 : (code == DIR_UP_LEFT || code == DIR_DOWN_RIGHT ? -1 : 1);
  const bool diagonal = ux != 0 && uy != 0;
  const int c = value * 16;
  const int length = diagonal ? Trunc(kShotK * c) : c;
  spawn.m_nColStepX = ux * length;
  spawn.m_nColStepY = uy * length;
  if (m < 2) return;
  const int back = ((m - 1) >> 1) * c + (m % 2 == 0 ? value * 8 : 0);
  const int along = diagonal ? Trunc(kShotK * back) : back;
  spawn.m_nStartX -= ux * along;
  spawn.m_nStartY -= uy * along;
}

}  // namespace

void ShotFormThunder(cShotList* list, cCharaBase& shooter, cCmdRun& run, cEdShot& record, ShotSpawn& spawn) {
  const int n = record.m_cShotNum;
  if (n <= 0 || !IsShotLayoutDir(spawn.m_nDirCode)) return;
  cCharaBase* object = ShotFormObject(shooter, record);
  if (!object) return;
  const ShotFrame f = ShotFrameOf(*object);
  // No stored System.dat option is known to close the gaps between rows: they keep theirs.
  const int gap = ShotFormValue(record, kFormThunder, 0) * 16;
  const int m = ShotFormValue(record, kFormThunder, 1);
  LayOutRows(f, spawn, gap);
  LayOutColumns(spawn, m, ShotFormValue(record, kFormThunder, 2));
  spawn.m_nStartX += spawn.m_nOffX;
  spawn.m_nStartY += spawn.m_nOffY;
  if (spawn.m_nAngle == 0)
    SetShotDirVelocity(spawn);
  else
    SetShotAngle(spawn, spawn.m_nAngle + CheckedAt(g_dShotDirAngle, spawn.m_nDirCode));

  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < m; ++column) {
      spawn.m_nX = spawn.m_nStartX + row * spawn.m_nStepX + column * spawn.m_nColStepX;
      spawn.m_nY = spawn.m_nStartY + row * spawn.m_nStepY + column * spawn.m_nColStepY;
      SpawnShot(list, spawn, shooter, run, record);
    }
  }
}

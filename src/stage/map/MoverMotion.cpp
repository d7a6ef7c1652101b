// The moving objects' shared arithmetic: knock-back, approach and intercept speeds, wave motion and distance bands.
#include <cmath>
#include <cstdint>

#include "data/flows/EdMove.h"
#include "data/flows/FlowCmd.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/objects/Mover.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/FlowRun.h"

namespace {

// Scales each axis of the flee branch in CalcApproachSpeed, so that equal x and y speeds combine
// to the full speed.
constexpr double kInvSqrt2 = 0.7071067811865476;
constexpr double kDegToRad = 0.017453292519943295;

int DirOfSpeed(double speedX) { return speedX > 0 ? 2 : speedX < 0 ? 1 : 0; }

// The positive root s of b*s*s + s = 32*|v|, with the sign of v put back. For b = 1 and v = 1 it
// is about 5.18, as 26.8 + 5.2 = 32. b must not be 0.
double ImpactSpeed(double v, double b) {
  if (v == 0) return 0.0;
  const double speed = (std::sqrt(128.0 * b * std::fabs(v) + 1.0) - 1.0) / (2.0 * b);
  return v < 0 ? -speed : speed;
}

// The velocity of length u that meets a target drifting by (q, o) per step, solved on the axis
// of the larger offset (d, e: offsets along it and across it; p, r: drifts along it and across).
// False, leaving the velocity alone, where a denominator or the discriminant gives no answer.
bool Intercept(double d, double e, double p, double r, double u, double* along, double* across) {
  const double d2 = d * d;
  if (d2 == 0) return false;
  const double w = e * e / d2 + 1.0;
  // The across speed is written in terms of the along speed and both are held to length u, which
  // leaves a quadratic with coefficients w, b and k. With d = 40, e = 30, no drift and u = 5: w =
  // 1.5625, b = 0, k = -25, root = -4, so along is 4, t is 10 and across is 3.
  const double b = (2.0 * p * e * e - 2.0 * e * d * r) / d2;
  const double k = (e * p - d * r) * (e * p - d * r) / d2 - u * u;
  const double disc = b * b - 4.0 * w * k;
  if (w == 0 || disc < 0) return false;
  const double root = (-b - std::sqrt(disc)) / (2.0 * w);
  const double v = d < 0 ? root : -root;
  if (p - v == 0) return false;
  const double t = -d / (p - v);
  if (t == 0) return false;
  *along = v;
  *across = (e + t * r) / t;
  return true;
}

}  // namespace

double cMover::ToStepSpeed(const cStageData& stage, double value) { return value / stage.m_dStepDivisor / 60.0; }

// Splits the impact by each axis's share of |dirX| + |dirY|, not by vector length. Impact 2 along
// (3, -1) gives shares 1.5 and -0.5, which at a divisor of 1 become speeds of about 6.45 and
// -3.53.
void cMover::CalcImpactSpeed(const cStageData& stage, int impact, double dirX, double dirY, double* speedX,
                             double* speedY, double* resetTarget) {
  // Only the low eight bits count, as a signed value: 200 becomes -56 and pushes the opposite way.
  // A result of 0 leaves every output untouched.
  const int v = static_cast<std::int8_t>(impact);
  if (v == 0) return;
  // Comes before the direction test, so an impact without direction still clears it.
  if (!g_SystemData.ImpactYKeepPrev()) *resetTarget = 0.0;
  const double s = std::fabs(dirX) + std::fabs(dirY);
  if (s == 0) {
    *speedX = *speedY = 0.0;
    return;
  }
  const double b = stage.m_dStepDivisor;
  *speedX = ImpactSpeed(v * dirX / s, b);
  *speedY = ImpactSpeed(v * dirY / s, b);
}

// A coordinate the flags exclude is not written, so the caller must fill in both beforehand. Flag
// 2 wins when both flags are set; without a move record both are written.
void cMover::GetMoveTarget(int* x, int* y, const cCmdRun& run) const {
  const cEdMove* move = run.m_pCmd ? run.m_pCmd->m_pEdMove.get() : nullptr;
  const bool onlyX = move && move->m_cFlag[2];
  const bool onlyY = move && move->m_cFlag[1] && !onlyX;
  if (!onlyY) *x = CellCentreX() + run.m_nOffX;
  if (!onlyX) *y = CellCentreY() + run.m_nOffY;
}

// A negative run speed flees and so never reports arrival here. On arrival the result is that of
// ArriveAt, not the 1 from the calculation.
int cMover::MoveToward(cCmdRun& run, cMover* target, int x, int y, int ownSync, int stopAtTarget) {
  const int arrived = CalcApproachSpeed(*m_lpStage, &run.m_dVelX, &run.m_dVelY, &run.m_nFaceReq, target, CellCentreX(),
                                        CellCentreY(), x, y, run.m_dSpeed, ownSync, 0, stopAtTarget);
  if (!arrived || !stopAtTarget) return arrived;
  UpdateScreenRect();
  if (target) target->UpdateScreenRect();
  return ArriveAt(x, y, &run);
}

int cMover::MoveTowardX(cCmdRun& run, cMover* target, int x, int ownSync, int stopAtTarget) {
  const int arrived = CalcApproachSpeedX(*m_lpStage, &run.m_dVelX, &run.m_dVelY, &run.m_nFaceReq, target, CellCentreX(),
                                         x, run.m_dSpeed, ownSync, stopAtTarget);
  if (!arrived || !stopAtTarget) return arrived;
  UpdateScreenRect();
  if (target) target->UpdateScreenRect();
  return ArriveAtX(x, &run);
}

int cMover::MoveTowardY(cCmdRun& run, cMover* target, int y, int ownSync, int stopAtTarget) {
  const int arrived = CalcApproachSpeedY(*m_lpStage, &run.m_dVelX, &run.m_dVelY, &run.m_nFaceReq, target, CellCentreY(),
                                         y, run.m_dSpeed, ownSync, stopAtTarget);
  if (!arrived || !stopAtTarget) return arrived;
  UpdateScreenRect();
  if (target) target->UpdateScreenRect();
  return ArriveAtY(y, &run);
}

int cMover::CalcApproachSpeed(const cStage& stage, double* speedX, double* speedY, int* dir, const cMover* target,
                              double fromX, double fromY, double toX, double toY, double speed, int ownSync, int noFlee,
                              int arriveTest) {
  const double q = ScrollCarry(stage.Camera().m_ScrollX);
  const double o = ScrollCarry(stage.Camera().m_ScrollY);
  const bool addScroll = g_SystemData.AddScrollSpeed();
  *speedX = *speedY = 0.0;

  // Fleeing takes one of four diagonals, whatever the real angle. At speed -4 with the target to
  // the right and above, t is about -2.83, giving x -2.83 and y +2.83. An equal coordinate counts
  // as target on the low side and moves positive.
  if (!noFlee && speed < 0) {
    const double t = speed * kInvSqrt2;
    *speedX = toX <= fromX ? -t : t;
    *speedY = toY <= fromY ? -t : t;
    *dir = DirOfSpeed(*speedX);
    // Without the added scroll speed, the carry is taken off only when mover and target differ in
    // scroll sync.
    if (addScroll) {
      *speedX += q;
      *speedY += o;
    } else if (target && (ownSync ? !target->m_bScrollSync : target->m_bScrollSync)) {
      *speedX -= q;
      *speedY -= o;
    }
    return 0;
  }

  const double dx = toX - fromX;
  const double dy = toY - fromY;
  double d = std::sqrt(dx * dx + dy * dy);
  // Start and target coincide: dividing by 1 gives zero speeds instead of NaN.
  if (d == 0) d = 1;
  *speedX = speed * dx / d;
  *speedY = speed * dy / d;

  if (addScroll) {
    *speedX += q;
    *speedY += o;
  } else if (target && !target->m_bScrollSync) {
    *speedX -= q;
    *speedY -= o;
  } else if (target && !ownSync && (q != 0 || o != 0)) {
    // The larger offset goes in as the divisor axis, and the drifts and output pointers swap along
    // with it. Intercept can then meet a zero divisor offset only when both offsets vanish.
    const bool ok = std::fabs(dy) >= std::fabs(dx) ? Intercept(dy, dx, o, q, speed, speedY, speedX)
                                                   : Intercept(dx, dy, q, o, speed, speedX, speedY);
    // The direct speeds set above stay in force, *dir keeps its old value and no arrival is
    // reported.
    if (!ok) return 0;
  }

  *dir = DirOfSpeed(*speedX);
  // Each axis is tested alone and inclusively, on the offsets before scroll: at speed 5 an offset
  // of (5, 5) arrives although it is about 7.07 away.
  return arriveTest && std::fabs(dx) <= std::fabs(speed) && std::fabs(dy) <= std::fabs(speed) ? 1 : 0;
}

// Equal positions take the else side: -speed and direction 1. The other axis is always stopped.
int cMover::CalcApproachSpeedX(const cStage& stage, double* speedX, double* speedY, int* dir, const cMover* target,
                               double from, double to, double speed, int ownSync, int arriveTest) {
  const cScrollAxis& axis = stage.Camera().m_ScrollX;
  *speedX = from < to ? speed : -speed;
  *dir = from < to ? 2 : 1;
  if (!ownSync && target && target->m_bScrollSync && g_SystemData.AddScrollSpeed() && AutoScrollRuns(axis))
    *speedX += axis.m_dAutoSpeed;
  *speedY = 0.0;
  // Strict, unlike the two-axis test: at speed 4 a distance of 4 has not arrived yet, 3 has.
  return arriveTest && std::fabs(speed) > std::fabs(from - to) ? 1 : 0;
}

// Mirrors CalcApproachSpeedX, but always requests direction 0, since vertical travel gives no side
// to face.
int cMover::CalcApproachSpeedY(const cStage& stage, double* speedX, double* speedY, int* dir, const cMover* target,
                               double from, double to, double speed, int ownSync, int arriveTest) {
  const cScrollAxis& axis = stage.Camera().m_ScrollY;
  *speedY = from < to ? speed : -speed;
  *dir = 0;
  if (!ownSync && target && target->m_bScrollSync && g_SystemData.AddScrollSpeed() && AutoScrollRuns(axis))
    *speedY += axis.m_dAutoSpeed;
  *speedX = 0.0;
  return arriveTest && std::fabs(speed) > std::fabs(from - to) ? 1 : 0;
}

namespace {
void StepPhase(double* phase, double phaseStep, double b) {
  *phase += phaseStep;
  // One subtraction keeps the overshoot: with b = 2, phase 719 plus 2 wraps to 1. The phase stays
  // in range only for steps from 0 to below 360 * b. A whole turn times an integer frequency
  // leaves the wave unbroken.
  if (*phase >= 360.0 * b) *phase -= 360.0 * b;
}
}  // namespace

// The slope of amplitude * sin(k * (phase / b + startAngle)) per unit of phase, read before the
// phase advances. Amplitude 10, frequency 6, b = 1 and phase 0 give about 1.05.
double cMover::CalcWaveSpeed(const cStageData& stage, int amplitude, int frequency, double* phase, double phaseStep,
                             double startAngle) {
  const double b = stage.m_dStepDivisor;
  const double k = frequency * kDegToRad;
  const double v = k * std::cos(k * (*phase / b + startAngle)) * amplitude / b;
  StepPhase(phase, phaseStep, b);
  return v;
}

// The slope of CalcWaveSpeed's result. Both functions advance the phase, so calling both on one
// phase variable steps it twice.
double cMover::CalcWaveAccel(const cStageData& stage, int amplitude, int frequency, double* phase, double phaseStep,
                             double startAngle) {
  const double b = stage.m_dStepDivisor;
  const double k = frequency * kDegToRad;
  const double a = -(amplitude * k * k * std::sin(k * (*phase / b + startAngle))) / (b * b);
  StepPhase(phase, phaseStep, b);
  return a;
}

// A zero distance ends the band at the object's centre, a nonzero one counts from its edge. With
// pos 100 and size 32, before 50 and after 0 give 50 to 116; two zeros with bothSides give the
// body, 100 to 132.
void cMover::CalcDistanceBand(int* low, int* high, int pos, int size, int before, int after, int bothSides) {
  const int h = size / 2;
  const int c = pos + h;
  if (bothSides && before == 0 && after == 0) {
    *low = c - h;
    *high = c + h;
    return;
  }
  *low = before != 0 ? c - h - before : c;
  *high = after != 0 ? c + h + after : c;
}

// Tests whether the band meets the other span after margin is trimmed from both its ends; touching
// counts.
int cMover::InDistanceBand(int pos, int size, int otherStart, int otherEnd, int margin, int before, int after,
                           int bothSides, int heightRule, const cMover& subject) {
  int low = 0;
  int high = 0;
  CalcDistanceBand(&low, &high, pos, size, before, after, bothSides);
  bool near = low <= otherEnd - margin;
  // The height rule drops the margin at the other's far end only. For a band from 50 and an other
  // end of 52 with margin 4, 50 <= 48 fails but 50 <= 52 holds.
  if (!g_SystemData.SimpleDistance() && heightRule &&
      Trunc(subject.m_dBottom - subject.m_dY) + margin + 1 >= subject.m_rcCell.bottom)
    near = low <= otherEnd;
  return near && otherStart + margin <= high ? 1 : 0;
}

// The camera axes: clamping, auto-scroll, bounds and the set-up at each stage start.
#include "stage/map/ScrollAxis.h"

#include <algorithm>

#include "data/stage/StageData.h"

namespace {
constexpr int kViewSize[2] = {640, 480};
}  // namespace

void cScrollAxis::Clamp() {
  if (m_dPos <= m_nMin) {
    m_dPos = m_nMin;
    m_bAtBound = 1;
  } else if (m_dPos + m_nView >= m_nMax) {
    m_dPos = std::max(m_nMax - m_nView, m_nMin);
    m_bAtBound = 1;
  } else {
    m_bAtBound = 0;
  }
}

void cScrollAxis::StepAuto() {
  m_dPos += m_dAutoSpeed;
  Clamp();
}

void cScrollAxis::SetAutoSpeed(int bOn, int n, double stepDivisor) {
  if (bOn) {
    m_dAutoSpeed = n * 0.1 / stepDivisor;
    m_bAuto = 1;
  } else {
    m_dAutoSpeed = 0;
    m_bAuto = 0;
  }
}

void cScrollAxis::SetBounds(int a, int b, int bUseA, int bUseB) {
  // Cells far outside any stage would overflow the pixel bounds.
  a = std::clamp(a, -kMaxStageCells, kMaxStageCells);
  b = std::clamp(b, -kMaxStageCells, kMaxStageCells);
  m_nMin = bUseA ? m_nOrigin + a * kCellSize : m_nOrigin;
  m_nMax = bUseB ? std::max(m_nOrigin + (b + 1) * kCellSize, m_nMin) : m_nEnd;
}

void cScrollAxis::Setup(int axis, int cells) {
  cells = std::clamp(cells, 0, kMaxStageCells);
  m_dPos = 0;
  m_bAtBound = 0;
  m_nAxis = axis;
  m_nView = kViewSize[axis != 0];
  m_nBorder = kBorderCells;
  m_nCells = cells + 2 * kBorderCells;
  m_nOrigin = kBorderCells * kCellSize;
  m_nEnd = (cells + kBorderCells) * kCellSize;
  // Objects are held inside the whole world, the stage and both borders. The stage file's two
  // camera values are not a limit: editors write 0 there, which would hold every shot in the
  // first border.
  m_nObjectLimit = m_nCells * kCellSize;
  if (axis == 0) {
    m_nShift = 0;
    while ((1 << m_nShift) <= cells + 2 * kBorderCells - 1) ++m_nShift;
    m_nStride = 1 << m_nShift;
  } else {
    m_nShift = 0;
    m_nStride = m_nCells;
  }
  m_dAutoSpeed = 0;
  m_bAuto = 0;
  m_nMin = m_nOrigin;
  m_nMax = m_nEnd;
}

void cScrollAxis::CentreOn(double pos, int size) {
  m_dPos = pos - m_nView / 2 + size / 2;
  Clamp();
}

void SetupScrollAxes(cScrollAxis& axisX, cScrollAxis& axisY, const cStageData& stage) {
  axisX.Setup(0, stage.m_nWidth);
  axisX.SetAutoSpeed(stage.m_bAutoScrollX, stage.m_nAutoScrollSpeedX, stage.m_dStepDivisor);
  axisX.SetBounds(stage.m_nScrollLimitLeft, stage.m_nScrollLimitRight, stage.m_bScrollLimitLeft,
                  stage.m_bScrollLimitRight);
  axisY.Setup(1, stage.m_nHeight);
  axisY.SetAutoSpeed(stage.m_bAutoScrollY, stage.m_nAutoScrollSpeedY, stage.m_dStepDivisor);
  axisY.SetBounds(stage.m_nScrollLimitTop, stage.m_nScrollLimitBottom, stage.m_bScrollLimitTop,
                  stage.m_bScrollLimitBottom);
}

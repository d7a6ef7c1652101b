// One camera axis of the play scene: view position, bounds, map geometry along the axis and auto-scroll.
#pragma once

class cStageData;

class cScrollAxis {
 public:
  static constexpr int kCellSize = 32;
  static constexpr int kBorderCells = 10;
  // Stage cells along an axis beyond this are taken as this many: the pixel bounds and the map
  // row stride must stay within an int for any stage file.
  static constexpr int kMaxStageCells = 1 << 16;

  // Holds the view inside [m_nMin, m_nMax]; a stage narrower than the view stays at m_nMin.
  void Clamp();
  // One logic step of auto-scroll (a zero speed while it is off), then Clamp.
  void StepAuto();
  // On: n tenths of a pixel per frame, spread over the stage's logic steps (stepDivisor a
  // frame). Off: speed 0.
  void SetAutoSpeed(int bOn, int n, double stepDivisor);
  // Bounds from stage cells: a and b are the first and last cell the view may show.
  void SetBounds(int a, int b, int bUseA, int bUseB);
  // The geometry of a stage that is cells long on this axis (axis 0 horizontal, 1 vertical),
  // with the position at 0 and auto-scroll off.
  void Setup(int axis, int cells);
  // View position centred on an object at pos of the given size, then Clamp.
  void CentreOn(double pos, int size);
  // Size of the whole world (the stage and both borders) in pixels.
  int GetWorldSize() const { return m_nCells * kCellSize; }

  double m_dPos = 0;   // left (or top) edge of the view in stage pixels
  int m_bAtBound = 0;  // the last Clamp met a bound; objects read it as the axis being stopped
  int m_nAxis = 0;     // 0 horizontal, 1 vertical
  int m_nView = 0;     // 640 or 480
  int m_nMin = 0;      // bounds of the view in stage pixels (the objects' "scroll range")
  int m_nMax = 0;
  int m_nOrigin = 0;        // pixel where the stage's first cell begins; the active area's low bound
  int m_nEnd = 0;           // default upper bound, the end of the stage's last cell; the active area's high bound
  int m_nBorder = 0;        // border cells on each side
  int m_nObjectLimit = 0;   // outer limit of objects held inside the stage: the world's far edge
  int m_nCells = 0;         // cells along the axis including both borders
  int m_nStride = 0;        // horizontal: the map's row stride 2^k; vertical: the row count
  int m_nShift = 0;         // horizontal: k, so that cell (column, row) is entry (row << k) + column
  double m_dAutoSpeed = 0;  // auto-scroll distance per logic step
  int m_bAuto = 0;
};

// Both axes for a stage: geometry, auto-scroll and bounds from its settings.
void SetupScrollAxes(cScrollAxis& axisX, cScrollAxis& axisY, const cStageData& stage);

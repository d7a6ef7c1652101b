// The root of every moving stage object: position, size, speeds, screen rectangle, clamping and shared movement arithmetic.
#pragma once

#include <climits>
#include <cstdint>
#include <list>
#include <span>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "stage/objects/AnimeSeq.h"

class cCharaBase;
class cCmdRun;
class cCond;
class cStage;
class cStageData;
class cViewMargin;
struct cStagePictures;
struct DDSURFACEDATA;

// Movement modes of the status "飛行".
enum MoveMode { MOVEMODE_WALK = 0, MOVEMODE_FLY_THROUGH = 1, MOVEMODE_FLY_STOP = 2, MOVEMODE_FLY_DIE = 3 };

// Clamp modes of ClampStageX / ClampStageY.
enum ClampMode { CLAMP_SCROLL = 0, CLAMP_ACTIVE = 1, CLAMP_WORLD = 2 };

// Comparison kinds of the target searches' variable test.
enum SearchCompare {
  SEARCHCMP_EQ = 0,
  SEARCHCMP_NE = 1,
  SEARCHCMP_GE = 2,
  SEARCHCMP_LE = 3,
  SEARCHCMP_GT = 4,
  SEARCHCMP_LT = 5,
  SEARCHCMP_DIVISIBLE = 6,
  SEARCHCMP_NOT_DIVISIBLE = 7,
};

// The filters the target searches share, in the order they are tested.
struct CharaFilter {
  int bGroup = 0;
  int nGroup = 0;
  int bVarTest = 0;
  int nVar = 0;  // character variable number
  int nValue = 0;
  int nCompare = 0;  // SearchCompare
  int bExcludeSelf = 0;
  int bExcludeInvincible1 = 0;  // "無敵" status 1
  int bExcludeInvincible2 = 0;  // "無敵" status 2
  int bExcludeBlockChara = 0;
  int nOwnId = 0;
  // Only characters of this "キャラID" (the status "cid") when on.
  int bCharaIdTest = 0;
  int nCharaId = 0;
};

using CharaPtrList = std::list<cCharaBase*>;
using CharaIdPairs = std::vector<std::pair<cCharaBase*, int>>;

class cMover {
 public:
  static constexpr int kScreenW = 640;
  static constexpr int kScreenH = 480;
  static constexpr int kCellSize = 32;
  static constexpr int kCellShift = 5;

  cMover() = default;
  cMover(const cMover&) = default;
  cMover& operator=(const cMover&) = default;

  // Virtual operations, in slot order.
  virtual ~cMover() = default;
  virtual void CopyFrom(const cMover& other);
  virtual void SetScale(int scale, int oldScale, int flag);
  virtual void ScaleHitRect(int) {}
  virtual void ScaleAdjustY(int, int, int) {}
  virtual void UpdateHitRectX() {}
  virtual void UpdateHitRectY() {}
  // Centre and arrival operations take screen coordinates of the graphic cell's centre; the
  // character base gives them their bodies.
  virtual void SetCentre(int, int) {}
  virtual int ArriveAt(int, int, cCmdRun*) { return 0; }
  virtual void SetCentreX(int) {}
  virtual int ArriveAtX(int, cCmdRun*) { return 0; }
  virtual void SetCentreY(int) {}
  virtual int ArriveAtY(int, cCmdRun*) { return 0; }

  // Set-up. An empty frame-table array leaves the animation as it is.
  void Setup(int id, int operation, int pad, int blockKind, int graphic, std::span<const FrameTable> frames, int anime,
             int cellOffX, int cellOffY, int width, int height, int cellW, int cellH, int dir, int moveMode,
             std::int16_t clone);
  void SetMoveMode(int mode);
  void ScaleRecentre(int scale, int oldScale, int flag);
  void ReCentreX(int scale, int oldScale);

  // Clamping and screen state.
  int ClampStageX(int mode);
  int ClampStageY(int mode);
  void UpdateScreenRect();
  int IsOnScreen() const;
  int IsInViewRange(int ignoreX, int ignoreY) const;
  int IsInsideStage(int whole) const;
  int IsRectOverlap(double left, double top, double right, double bottom) const;
  int HitBlockCorners() const;
  int HitBlockCornersEx(int) const { return HitBlockCorners(); }
  int IsOutOfRange(const cViewMargin& margin) const;

  // Movement arithmetic.
  int ApplySpeedX(int mode);
  int ApplySpeedY(int mode);
  void AddGravity();
  void Friction(double* speed, int on) const;
  int GetDirSign() const { return m_nDir != 0 ? 1 : -1; }
  // A per-second value as a per-step one of the stage.
  static double ToStepSpeed(const cStageData& stage, double value);
  static void CalcImpactSpeed(const cStageData& stage, int impact, double dirX, double dirY, double* speedX,
                              double* speedY, double* resetTarget);
  void GetMoveTarget(int* x, int* y, const cCmdRun& run) const;
  int MoveToward(cCmdRun& run, cMover* target, int x, int y, int ownSync, int stopAtTarget);
  int MoveTowardX(cCmdRun& run, cMover* target, int x, int ownSync, int stopAtTarget);
  int MoveTowardY(cCmdRun& run, cMover* target, int y, int ownSync, int stopAtTarget);
  static int CalcApproachSpeed(const cStage& stage, double* speedX, double* speedY, int* dir, const cMover* target,
                               double fromX, double fromY, double toX, double toY, double speed, int ownSync,
                               int noFlee, int arriveTest);
  static int CalcApproachSpeedX(const cStage& stage, double* speedX, double* speedY, int* dir, const cMover* target,
                                double from, double to, double speed, int ownSync, int arriveTest);
  static int CalcApproachSpeedY(const cStage& stage, double* speedX, double* speedY, int* dir, const cMover* target,
                                double from, double to, double speed, int ownSync, int arriveTest);
  static double CalcWaveSpeed(const cStageData& stage, int amplitude, int frequency, double* phase, double phaseStep,
                              double startAngle);
  static double CalcWaveAccel(const cStageData& stage, int amplitude, int frequency, double* phase, double phaseStep,
                              double startAngle);
  static void CalcDistanceBand(int* low, int* high, int pos, int size, int before, int after, int bothSides);
  static int InDistanceBand(int pos, int size, int otherStart, int otherEnd, int margin, int before, int after,
                            int bothSides, int heightRule, const cMover& subject);
  // Draws the range of a distance condition around the object as its screen rectangle places it;
  // the frame counter 0..31 steps the colour through the four entries of its palette group.
  void DrawDistanceCond(DDSURFACEDATA* surface, const cCond& cond, int counter) const;

  // Target searches.
  static cCharaBase* FindChara(const CharaPtrList& list, const CharaFilter& filter);
  static cCharaBase* FindCharaById(const CharaIdPairs& pairs, int number, int blockKind, int anyKind,
                                   const CharaFilter& filter);
  static cCharaBase* FindNearestCharaEx(int x, int y, const CharaPtrList& list, int mode, const CharaFilter& filter);
  static cCharaBase* FindNearestChara(const cStageData& stage, int x, int y, const CharaPtrList& list);
  cCharaBase* FindNearest(const CharaPtrList& list) const;

  // The graphic cell's centre on the screen (integer halving).
  int CellCentreX() const { return m_rcScreen.left + m_rcCell.right / 2; }
  int CellCentreY() const { return m_rcScreen.top + m_rcCell.bottom / 2; }

  // The pictures of the object's stage; null for an object made outside a stage.
  const cStagePictures* Pictures() const;
  // The stage data its stage plays; the object must belong to a stage.
  cStageData& StageData() const;

  cStage* m_lpStage = nullptr;  // the stage that made the object
  int m_nId = 0;
  int m_nLife = INT_MAX;  // logic steps left; INT_MAX = endless
  int m_nDir = 0;         // 0 left, 1 right
  std::int16_t m_sClone = 0;
  int m_nGraphic = 0;
  cAnimeSeq m_Anime;
  RECT m_rcScreen;       // left, top, right, bottom (inclusive)
  RECT m_rcCell;         // offset X (left), offset Y (top), cell width (right), cell height (bottom); scaled
  RECT m_rcCellBase;     // the same, unscaled
  int m_nOperation = 0;  // 0 = a player's input
  int m_nPad = 0;        // index into its session's input records
  int m_nBlockKind = 0;  // group 0..7
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dRight = 0.0;
  double m_dBottom = 0.0;
  int m_nCellLeft = 0;
  int m_nCellTop = 0;
  int m_nCellRight = 0;
  int m_nCellBottom = 0;
  double m_dSpeedX = 0.0;
  double m_dSpeedY = 0.0;
  double m_dMoveSpeedX = 0.0;
  double m_dMoveSpeedY = 0.0;
  double m_dBrake = 0.0;
  int m_bBrakeX = 0;
  int m_bBrakeY = 0;
  int m_bScrollSync = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nBaseWidth = 0;
  int m_nBaseHeight = 0;
  int m_bFly = 0;
  std::int8_t m_cFlyKind = 0;  // 0 through blocks, 1 stopped, 2 dies
  int m_bExist = 0;
  int m_bOnScreen = 0;
  std::int8_t m_bCondLatched = 0;
  // The frame of the play scene's pictures whose step last readied the object to be drawn (0:
  // none): a frame's Draw draws only what its own step readied.
  int m_nShownFrame = 0;
};

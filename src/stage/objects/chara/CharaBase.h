// The character base that the hero and the stage characters share: status record, flows, references, movement state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "data/records/CharaData.h"
#include "stage/draw/CellRect.h"
#include "stage/objects/Mover.h"
#include "stage/objects/chara/AnimeRun.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/effects/EffectState.h"

class cBlockData;
class cCharaBase;
class cFlowCmd;
class cInput;
class cItem;
class cShot;

// A back-reference: the referrer's target slot 0..3, or 4 for its parent link.
struct CharaRef {
  cCharaBase* lpChara = nullptr;
  int nSlot = 0;
  bool operator==(const CharaRef&) const = default;
};

// A shot that points at the character: kind 0 its homing target, kind 4 its owner.
struct ShotRef {
  cShot* lpShot = nullptr;
  int nKind = 0;
  bool operator==(const ShotRef&) const = default;
};

struct InvincibleFrom {
  int nAttackerId = 0;
  int nSteps = 0;
};

struct StatusGauge {
  int nTimer = 0;          // frames
  double dChange = 0.0;    // change-bar width in pixels
  double dDecrease = 0.0;  // change-bar decrease per frame
  int nValue = 0;          // value-bar width in pixels
};

// A hit box: the stage-pixel box (right and bottom inside), then the box in the 32 x 32 cell as
// scaled and as set.
struct HitBox {
  double dLeft = 0.0, dTop = 0.0, dRight = 0.0, dBottom = 0.0;
  int nOffX = 0, nOffY = 0, nWidth = 0, nHeight = 0;
  int nBaseOffX = 0, nBaseOffY = 0, nBaseWidth = 0, nBaseHeight = 0;

  // Offset and size, scaled and as set alike.
  void Set(int offX, int offY, int width, int height);
  // A box of that size centred on the 32 x 32 cell of an object whose body lies at the cell offset.
  void SetCentred(int width, int height, int cellOffX, int cellOffY);
  // Offset and size as set, times scale.
  void Scale(int scale);
  // The stage-pixel box from the object's position.
  void PlaceX(double x);
  void PlaceY(double y);
};

struct PosBlock {
  double dX = 0.0, dY = 0.0, dRight = 0.0, dBottom = 0.0;
};

// What the frame's step readied a character to show: Draw reads only this and the character's
// place, so the frame drawn again shows the same. The effect and the gauges are kept as they stood
// before the step moved them on, as the picture shows them.
struct CharaShown {
  int bCell = 0;  // the cell shows: not hidden nor see-through, or a vanishing with its effect running
  int bMark = 0;  // the mark icon over it
  CellRef cell;   // the pattern's cell, tinted with the flash colours of the frame
  cCharaEffect effect;
  StatusGauge hpGauge;
  StatusGauge spGauge;
};

// What a jump command's flow says of its keys: it starts on key conditions, and the last of
// them holds now on the jumper's input.
struct JumpKeys {
  bool bKeyed = false;
  bool bHeld = false;
};

// 1 when a picture or warp anchored this way sits on the character's bottom centre: anchor 1
// always, anchor 2 while walking; anchor 0 is the centre.
int IsBottomAnchor(int anchor, int flying);

class cCharaBase : public cMover {
 public:
  static constexpr int kTargetSlots = 4;
  static constexpr int kParentSlot = 4;
  static constexpr int kFlowGroups = 27;
  static constexpr int kVars = 9;

  cCharaBase();
  // A copy holds the original's pointers and back-references: unless it is marked a trial copy,
  // destroying it would take the original's references apart.
  cCharaBase(const cCharaBase&) = default;
  cCharaBase& operator=(const cCharaBase&) = default;
  ~cCharaBase() override;

  // Virtual operations, in slot order after cMover's.
  void ScaleAdjustY(int newScale, int oldScale, int flag) override;
  void SetCentre(int x, int y) override;
  int ArriveAt(int x, int y, cCmdRun* run) override;
  void SetCentreX(int x) override;
  int ArriveAtX(int x, cCmdRun* run) override;
  void SetCentreY(int y) override;
  int ArriveAtY(int y, cCmdRun* run) override;
  virtual void CopyChara(const cCharaBase& other);
  virtual cItem* GetItem() { return nullptr; }
  virtual int FixPosX() { return 0; }
  virtual int FixPosY() { return 0; }
  virtual int MoveX() { return 0; }
  virtual int MoveY() { return 0; }
  virtual int Update(int /*dying*/) { return 0; }
  // One step of a jump command with its flow's keys.
  virtual void Jump(cCmdRun& /*run*/, const JumpKeys& /*keys*/) {}
  // The input record the character is operated by; null for one no player operates.
  virtual const cInput* InputRecord() const { return nullptr; }

  // Run-time state reset and the definition taken (null: the cleared record stays).
  void ResetFromData(const cCharaData* definition, double placedX, double placedY, int clone);
  void SetBodyHitBox(int bottomAligned, int width, int height);
  // The stage's box sizes of one side: the hero's, or the other characters'.
  struct BodyBoxSizes {
    int flyBottom, flyW, flyH;
    int walkBottom, walkW, walkH;
    int shotW, shotH;
    int box2W, box2H;
  };
  // The body box of a hit range: 0 the body box of the way it moves, 1 its shot box, 2 its
  // second box, 3 the whole cell; another value leaves the box as it is.
  void SetBodyHitBoxOfRange(int hitRange, const BodyBoxSizes& sizes, int cellW, int cellH);
  void InitRefs(cCharaBase* parent);
  void ClearRefs();

  // Jump arithmetic; speeds negative upward, in dots per logic step.
  double CalcJumpSpeed(double height) const;
  double CalcJumpSpeedHbl(std::int8_t h) const;
  int CalcJumpSteps(double speed) const;
  int CalcJumpTime(std::int8_t h) const;

  // Placement on stage cells: the cell's left (top) edge plus the unscaled cell offset.
  void SetBlockPos(int bx, int by, int flag);
  void SetBlockX(int bx);
  void SetBlockY(int by, int flag);

  // Gravity, landing, ceiling hits and the contacts the map collision and block characters set.
  void ApplyGravity();
  int IsOnFloor() const;
  void LandOnBlock();
  void HitCeiling();
  void StopRiding(int pushed);
  void SetContactLeft(const cCharaBase& other);
  void SetContactRight(const cCharaBase& other);
  void SetContactTop(const cCharaBase& other);
  void SetContactBottom(const cCharaBase& other);
  void ClearBlockCharaContact();
  int IsCrushedX() const;
  int IsCrushedY() const;
  void SavePos();
  void RestorePos();

  // HP and SP with their gauges; AddHp gives 1 when the HP reached 0.
  int AddHp(int delta, int force, int showGauge);
  void StartHpGauge(int delta);
  void AddSp(int delta, int showGauge);
  void StartSpGauge(int delta);

  // Knock-back: outImpact receives the impact after the character's resistance.
  void ApplyImpact(std::int8_t impact, double dirX, double dirY, int* outImpact);
  void ReceiveBodyImpact(const cCharaBase& attacker, int* outImpact);
  void ReceiveShotImpact(const cShot& shot, int* outImpact);
  void ApplyImpactY();
  void ClearImpactY();
  void DecayImpactX();
  void DecayImpactY();

  // Invincibility after a hit, in logic steps: against everyone, and per attacker after a body hit.
  void StartInvincible();
  void StartInvincibleFrom(int attackerId);
  void StepInvincible();
  int IsInvincible() const;
  int IsInvincibleFrom(int attackerId) const;

  // Damage and knock-back of a hit; 1 when the HP reached 0. outDamage is the damage taken as
  // the triggers see it (0 under "無敵", negative for a healing hit); outImpact the knock-back
  // after resistance, untouched when the hit has none.
  int TakeBodyDamage(const cCharaBase& attacker, int* outDamage, int* outImpact);
  int TakeShotDamage(const cShot& shot, int* outDamage, int* outImpact);
  // The hit's triggers on this character and on the attacker's parent or the shot's owner.
  void RaiseBodyHitTriggers(cCharaBase& attacker, int damage, int impact);
  void RaiseShotHitTriggers(const cShot& shot, int damage, int impact);
  // Death flows, score, the death effect: 0 the character now vanishes, 1 it stays in place
  // (the stage is ending).
  int Die();

  // Through the stage's flows (cStageFlows): starts the flows of the trigger that may start
  // now, with `other` the other party of the event and flowId above 0 limiting the start to the
  // flows of that ID; installs flows (see cStageFlows::InstallFlows).
  void RunFlowByTrigger(int trigger, cCharaBase* other, int flowId);
  void RunFlowByTriggerDefault(int trigger);
  int SetFlowList(const std::vector<cFlow>& flows, int insert, int pos);

  // Once per frame before the logic steps: no flow has been tried or started in this frame.
  void ResetFlowFrameFlags();
  // Drops the animations a flow run (by its serial) scheduled.
  void RemoveFlowAnime(int serial);

  // The base animation set (force rebuilds it even when unchanged) and the running animations:
  // the flows' scheduled passes and the "アニメの実行" runs. UpdateAnime advances them unless
  // noAdvance and gives the pattern to draw.
  void SetAnimeSet(int index, int force);
  void StartFlowAnimes();
  int UpdateAnime(int noAdvance);
  void StopAnime(int anime);
  void PauseFlowAnime(int serial);
  void ResumeFlowAnime(int serial);

  // Drawing, in two halves: a step that readies the frame's picture (m_Shown) and moves the
  // animations, effect and counters on, and a Draw that only draws what it readied. noAdvance:
  // a frozen frame, whose step takes the cell and the screen rectangle but advances nothing (no
  // animation, effect or vanish count). GetDrawRow gives the sprite row of the state and sets the
  // invincible tint of the cell.
  int GetDrawRow(CellRef* out) const;
  // A live character's step: animations, then the cell and the effect (only the effect moves for
  // a hidden or see-through one).
  void Advance(int noAdvance);
  // A dead character's vanishing: the cell through its effect; 1 once it may be removed.
  int AdvanceVanish(int noAdvance);
  // 1 when the effect ended in this step.
  int StepCharaEffect(int noAdvance);
  // The readied cell through the readied effect, and the mark.
  void Draw(DDSURFACEDATA* surface) const;
  // The cell drawn at (x, y) of a work surface, without colour key, at the current cell size:
  // the transforms of the scaled draw effects read it from there.
  void RenderToWork(DDSURFACEDATA* work, const CellRef& cell, int x = 0, int y = 0) const;
  // The cell the sheet holds for this character: the unscaled cell size times the cell scale.
  int SheetCellWidth(const CellRef& cell) const;
  int SheetCellHeight(const CellRef& cell) const;
  // The cell at (x, y) at the current cell size: as the sheet holds it from plainSource, else
  // stretched from the chosen sheet; tinted when the cell asks.
  void BlitCell(DDSURFACEDATA* to, int x, int y, const CellRef& cell, DDSURFACEDATA* plainSource, int flags) const;
  // The HP and SP gauges over the character while their timers run: the step keeps them as shown
  // and counts them down, Draw* draws the kept ones; kind 0 HP, 1 SP.
  void AdvanceGauges();
  void DrawHpGauge(DDSURFACEDATA* surface) const;
  void DrawSpGauge(DDSURFACEDATA* surface) const;
  void DrawGauge(DDSURFACEDATA* surface, const StatusGauge& gauge, int kind) const;

  int m_bTrialCopy = 0;
  std::vector<cCharaBase*> m_vecTarget;
  cCharaBase* m_lpParent = nullptr;
  std::vector<CharaRef> m_vecRefBy;
  std::vector<ShotRef> m_vecShotRef;
  int m_bAttackForParent = 0;
  std::int8_t m_cParentFlowId = 0;
  cCharaData m_CharaData;
  int m_nFlowSerial = 0;
  std::vector<cFlowRun> m_vecFlowRun;
  std::vector<char> m_vecGroupBusy;
  std::vector<char> m_vecGroupEnded;
  std::vector<char> m_vecGroupStarted;
  int m_bGroupEnded = 0;
  int m_bFlowDeletePending = 0;
  double m_dPlacedX = 0.0;
  double m_dPlacedY = 0.0;
  int m_bAnimeReq = 0;
  int m_nAnimeReq = 0;
  int m_nAnimeReqPrio = 0;
  double m_dImpactX = 0.0;
  double m_dImpactY = 0.0;
  int m_bImpacted = 0;
  double m_dPrevImpactY = 0.0;
  int m_bMoveCancelled = 0;
  int m_nLastBlockSide = 0;
  int m_bAirborne = 0;
  int m_bRiseEnded = 0;
  int m_bJumped = 0;
  int m_bJumpLock = 0;
  int m_nAirSteps = 0;
  cBlockData* m_lpFloorBlock = nullptr;
  cBlockData* m_lpLandBlock = nullptr;
  cBlockData* m_lpPrevLandBlock = nullptr;
  int m_nStepCounter = 0;
  int m_bFixScreenX = 0, m_bFixScreenY = 0;
  int m_nFixScreenX = 0, m_nFixScreenY = 0;
  int m_bDead = 0;
  int m_nVanishCount = 0;
  int m_bBlockedLeft = 0, m_bBlockedRight = 0, m_bBlockedAbove = 0, m_bBlockedBelow = 0;
  double m_dBlockSpeedLeft = 0.0, m_dBlockSpeedRight = 0.0, m_dBlockSpeedAbove = 0.0, m_dBlockSpeedBelow = 0.0;
  int m_bPushedByBlockChara = 0;
  int m_bRiding = 0;
  int m_nRideCharaId = 0;
  PosBlock m_RidePos;
  PosBlock m_PosSave;
  int m_nHp = 0;
  StatusGauge m_HpGauge;
  int m_nSp = 0;
  StatusGauge m_SpGauge;
  std::vector<int> m_vecVar;
  int m_nInvincible = 0;
  std::list<InvincibleFrom> m_lstInvincibleFrom;
  std::list<cAnimeRun> m_lstAnimeRun;
  cCharaEffect m_CharaEffect;
  CharaShown m_Shown;
  int m_bVanish = 0;
  int m_nSight = 0;
  int m_bHidden = 0;
  HitBox m_BodyHitBox;
  HitBox m_ShotHitBox;
  int m_nBlockOverlap = 0;  // block-overlap state: 2 once a summoned block was put over the character
  // A block character stopped the character's walk: the ground-turn move turns back once and
  // makes up for how far that block character (its ID, its x at the contact) has moved since.
  int m_bWallTurn = 0;
  int m_nWallCharaId = 0;
  double m_dWallCharaX = 0.0;

  // The flow list and runs as they were before a flow change made during a call into one of the
  // runs: the call goes on in them, and they are dropped once no such call is under way.
  struct RetiredFlows {
    std::vector<cFlow> vecFlow;
    std::vector<cFlowRun> vecFlowRun;
  };
  std::list<RetiredFlows> m_lstRetiredFlows;
  int m_nFlowCallDepth = 0;

 protected:
  // The parts of an update that the hero and the stage characters share, in update order.
  // The per-step work values back to their start; the crush-grace counter counts down.
  void BeginUpdate();
  // Steps the running flows through the stage's flows; 1 when the update must end at once
  // (vanished while vanishEnds, or HP gone outside a death flow). FinishFlows applies the queued
  // flow changes, removes flows marked for deletion and frees released groups.
  int StepFlows(int dying, bool vanishEnds);
  void FinishFlows(const std::vector<cFlowCmd>& queuedChanges = {});
  // The requested base animation, else standing or flying still when both move speeds are 0.
  void SetBaseAnime();
};

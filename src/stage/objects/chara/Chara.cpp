// Stage characters: set-up from the definition, hit boxes, the activity range, movement, the per-step update and the jump.
#include "stage/objects/chara/Chara.h"

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "shell/Checked.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"

// Prepares a stage character from its definition and carries it through its logic steps.
// CheckActiveRange raises the activation-group flags that CheckActing reads, so the range pass
// over a group has to finish before its members are asked whether they act. Update lays down the
// step's starting speed and runs the flows; MoveX and MoveY then work in braked move speed or
// knock-back and turn the stage-edge result into a removal code.
void cChara::Setup(int id, cCharaData& definition, const cItem* item, double placedX, double placedY, int clone) {
  if (definition.m_cEnlarge == 0) definition.m_cEnlarge = 1;
  ResetFromData(&definition, placedX, placedY, clone);

  const cStageData& stage = StageData();
  const cCharaData& data = m_CharaData;
  int w = 32, h = 32, offX = 0, offY = 0;
  if (!data.m_bBlockChara) {
    const bool fly = data.m_cFlying != 0;
    w = fly ? stage.m_nCharaFlyW : stage.m_nCharaWalkW;
    h = fly ? stage.m_nCharaFlyH : stage.m_nCharaWalkH;
    offX = (32 - w) / 2;
    // A walker 24 wide and 24 high gets offX 4, and offY 8 when bottom-aligned or 4 when centred.
    offY = (fly ? stage.m_bCharaFlyBottom : stage.m_bCharaWalkBottom) ? 32 - h : (32 - h) / 2;
  }
  cMover::Setup(id, data.m_cOperatedBy, data.m_cPlayerNo, data.m_cProbeKind, data.m_sGraphic, {}, 0, offX, offY, w, h,
                32, 32, data.m_cFacing, data.m_cFlying, static_cast<std::int16_t>(clone));

  if (data.m_bBlockChara) {
    m_BodyHitBox.Set(0, 0, 0, 0);
    m_ShotHitBox.Set(0, 0, 32, 32);
  } else {
    SetBodyHitBoxOfRange(data.m_cHitRange,
                         {stage.m_bCharaBodyFlyBottom, stage.m_nCharaBodyFlyW, stage.m_nCharaBodyFlyH,
                          stage.m_bCharaBodyWalkBottom, stage.m_nCharaBodyWalkW, stage.m_nCharaBodyWalkH,
                          stage.m_nCharaShotBoxW, stage.m_nCharaShotBoxH, stage.m_nCharaBox2W, stage.m_nCharaBox2H},
                         m_rcCell.right, m_rcCell.bottom);
    m_ShotHitBox.SetCentred(stage.m_nCharaShotBoxW, stage.m_nCharaShotBoxH, offX, offY);
  }
  SetScale(data.m_cEnlarge, 1, 1);
  m_bActing = 0;
  m_nIconTimer = 0;
  if (item)
    m_Item.CopyItem(*item);
  else
    m_Item.m_nGraphic = 0;
  m_bRangeIgnoreX = data.m_cActivityRange == 2 || data.m_cActivityRange == 3;
  m_bRangeIgnoreY = data.m_cActivityRange == 1 || data.m_cActivityRange == 3;
  m_bHasActed = 0;
  m_Anime.Set(m_bFly ? 0 : 1, 1);
  SetFlowList(definition.m_vecFlow, 0, -1);
}

void cChara::PlaceAtBlock(int blockX, int blockY) {
  // With border 2 and cell offset 4, block 3 gives (3 + 2) * 32 + 4 + 0.5 = 164.5; this unscaled
  // position is recentred for the enlargement before it is clamped.
  m_dX = (blockX + m_lpStage->Camera().m_ScrollX.m_nBorder) * 32 + m_rcCellBase.left + 0.5;
  m_dY = (blockY + m_lpStage->Camera().m_ScrollY.m_nBorder) * 32 + m_rcCellBase.top;
  ScaleRecentre(m_CharaData.m_cEnlarge, 1, 1);
  FixPosX();
  FixPosY();
}

void cChara::ScaleHitRect(int scale) {
  if (m_CharaData.m_bBlockChara) {
    // Both boxes copy the current size instead of using scale, so m_nWidth and m_nHeight must be
    // up to date.
    for (HitBox* box : {&m_BodyHitBox, &m_ShotHitBox}) {
      box->nOffX = box->nOffY = 0;
      box->nWidth = m_nWidth;
      box->nHeight = m_nHeight;
    }
  } else {
    m_BodyHitBox.Scale(scale);
    m_ShotHitBox.Scale(scale);
  }
  FixPosX();
  FixPosY();
}

void cChara::UpdateHitRectX() {
  m_BodyHitBox.PlaceX(m_dX);
  m_ShotHitBox.PlaceX(m_dX);
}

void cChara::UpdateHitRectY() {
  m_BodyHitBox.PlaceY(m_dY);
  m_ShotHitBox.PlaceY(m_dY);
}

int cChara::CheckActiveRange(std::vector<char>& flags) {
  if (!IsInViewRange(m_bRangeIgnoreX, m_bRangeIgnoreY)) {
    m_bActive = 0;
    return 0;
  }
  m_bActive = 1;
  // One member in view wakes the whole group; the flag is only raised here, and lowering it is
  // left to the caller.
  if (m_CharaData.m_bGroupActivation) CheckedAt(flags, m_CharaData.m_sActivationGroup) = 1;
  return 1;
}

int cChara::CheckActing(std::vector<char>& flags) {
  bool acts = m_bActive || (m_CharaData.m_bGroupActivation && CheckedAt(flags, m_CharaData.m_sActivationGroup));
  // A walker out of range finishes its jump or fall instead of hanging in mid-air. m_bHasActed is
  // needed because set-up starts it airborne, which alone would wake one that was never in view.
  if (!acts && !m_bFly) acts = m_bJumped || (m_bHasActed && m_bAirborne);
  if (!acts) return 0;
  m_bHasActed = 1;
  if (m_CharaData.m_cActivationMode == 1) m_bRangeIgnoreX = m_bRangeIgnoreY = 1;
  UpdateScreenRect();
  return 1;
}

int cChara::MoveX() {
  // Knock-back replaces the step's speed, scroll carry included, and the move speed is not braked
  // meanwhile.
  if (m_dImpactX != 0.0) {
    m_dSpeedX = m_dImpactX;
  } else if (m_dMoveSpeedX != 0.0) {
    Friction(&m_dMoveSpeedX, m_bBrakeX);
    m_dSpeedX += m_dMoveSpeedX;
  }
  const int code = ApplySpeedX(CLAMP_WORLD);
  FixPosX();
  return code == 3 ? 4 : code;
}

int cChara::MoveY() {
  ApplyImpactY();
  if (m_dImpactY == 0.0 && m_bFly && m_dMoveSpeedY != 0.0) {
    Friction(&m_dMoveSpeedY, m_bBrakeY);
    m_dSpeedY += m_dMoveSpeedY;
  }
  const int code = ApplySpeedY(CLAMP_WORLD);
  FixPosY();
  // Code 6 removes a flyer but counts as a fall for a walker.
  if (m_bFly) return code == 3 || code == 6 ? 8 : code;
  return code == 5 || code == 6 ? 7 : code;
}

int cChara::Update(int dying) {
  cStage& scene = *m_lpStage;
  if (!g_SystemData.AddScrollSpeed() && m_bScrollSync) {
    m_dSpeedX = ScrollCarry(scene.Camera().m_ScrollX);
    if (m_bFly) m_dSpeedY = ScrollCarry(scene.Camera().m_ScrollY);
  } else {
    m_dSpeedX = 0.0;
    // A walker's m_dSpeedY is kept, since it carries the jump or fall from step to step.
    if (m_bFly) m_dSpeedY = 0.0;
  }
  BeginUpdate();
  StartFlowAnimes();
  if (StepFlows(dying, true)) return 1;
  FinishFlows();
  SetBaseAnime();
  return m_nHp <= 0 ? 1 : 0;
}

void cChara::Jump(cCmdRun& run, const JumpKeys&) {
  auto end = [&] {
    m_bJumpLock = 0;
    m_bImpacted = 0;
    run.m_nRemain = 0;
  };
  auto takeOff = [&](bool soundAlways) {
    run.m_bStarted = 1;
    if (run.m_pCmd && (soundAlways || !run.m_pCmd->m_cCmdOption || m_bOnScreen)) PlayUserSe(run.m_pCmd->m_sSound);
    m_dSpeedY = run.m_dSpeed;
    m_bJumped = 1;
    m_bRiseEnded = 1;
    m_bRiding = 0;
  };
  const bool free = !m_bAirborne && !m_bJumpLock && !m_bImpacted;
  if (g_SystemData.SimpleJump()) {
    if (free && m_nAirSteps == 0) takeOff(true);
  } else if (run.m_bStarted) {
    if (IsOnFloor()) end();
  } else if (free && (g_SystemData.JumpTestAirSteps() ? m_nAirSteps == 0 : !m_bJumped)) {
    takeOff(false);
  } else if (run.m_nTick >= 4 * StageData().m_nStepsPerFrame) {
    // The wait for a take-off is given up after four frames: at 3 steps per frame, tick 12. end()
    // also releases the jump lock and the knock-back mark, which would hold up a later jump.
    run.m_bStarted = 1;
    end();
  }
}

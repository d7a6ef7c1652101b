// What the block under the hero does to it: jump, no-jump and speed blocks, and the item a block yields.
#include "data/records/BlockData.h"
#include "data/stage/StageData.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Player.h"

namespace {

constexpr int SE_JUMP_BLOCK = 10;

// One step of a counted speed effect; the speed-multiply effect acts inside the hero's MoveX.
void StepSpeedEffect(cPlayer& hero) {
  const double amount = hero.m_dBlockEffectValue * 0.1 / hero.StageData().m_dStepDivisor;
  if (hero.m_nBlockEffect == BLOCKFX_LEFT) {
    hero.m_dSpeedX -= amount;
    if (hero.m_dMoveSpeedX > 0.0) hero.m_dMoveSpeedX = 0.0;
  } else if (hero.m_nBlockEffect == BLOCKFX_RIGHT) {
    hero.m_dSpeedX += amount;
    if (hero.m_dMoveSpeedX < 0.0) hero.m_dMoveSpeedX = 0.0;
  }
}

}  // namespace

int cStage::ApplyBlockEffect(cPlayer& hero) {
  if (hero.m_nBlockEffectSteps > 0) {
    StepSpeedEffect(hero);
    if (--hero.m_nBlockEffectSteps == 0) ResumeGroundContact(hero);
    return 0;
  }
  cBlockData* block = hero.m_lpFloorBlock;
  if (hero.m_bFly || !block || BlockAttr(*block, hero.m_nBlockKind) == 0) return 0;
  hero.m_bOnActingBlock = block->m_cEffect == BLOCKFX_NOJUMP;
  switch (block->m_cEffect) {
    case BLOCKFX_JUMP:
      PlaySystemSe(SE_JUMP_BLOCK);
      hero.m_dSpeedY = hero.CalcJumpSpeedHbl(static_cast<std::int8_t>(block->m_nEffectValue));
      hero.m_bJumped = 1;
      if (block->m_cItemKind != 0) return ApplyBlockItem(hero);
      return 0;
    case BLOCKFX_SPEED:
      hero.m_nBlockEffect = BLOCKFX_SPEED;
      hero.m_dBlockEffectValue = block->m_nEffectValue * 0.01;
      hero.m_nBlockEffectSteps = hero.StageData().m_nStepsPerFrame;
      return 0;
    case BLOCKFX_LEFT:
    case BLOCKFX_RIGHT:
      hero.m_nBlockEffect = block->m_cEffect;
      hero.m_dBlockEffectValue = block->m_nEffectValue;
      hero.m_nBlockEffectSteps = hero.StageData().m_nStepsPerFrame;
      StepSpeedEffect(hero);
      if (--hero.m_nBlockEffectSteps == 0) ResumeGroundContact(hero);
      return 0;
    default: return 0;
  }
}

int cStage::ApplyBlockItem(cPlayer& hero) {
  if (hero.m_bFly) return 0;
  const cBlockData* block = hero.m_lpFloorBlock;
  if (hero.m_nBlockItemTimer == 0) {
    if (!block || block->m_cItemKind == 0) return 0;
    if (const int result = ApplyPaletteItem(block->m_cItemKind, block->m_sItemIndex, hero)) return result;
    // A block yields its item at most once a second to a hero who stays on it.
    hero.m_nBlockItemTimer = 60 * hero.StageData().m_nStepsPerFrame;
    return 0;
  }
  --hero.m_nBlockItemTimer;
  if (hero.m_bAirborne) hero.m_nBlockItemTimer = 0;
  if (hero.m_lpLandBlock != hero.m_lpPrevLandBlock) {
    hero.m_nBlockItemTimer = 0;
    ResumeGroundContact(hero);
  }
  return 0;
}

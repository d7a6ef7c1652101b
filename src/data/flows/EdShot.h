// The shot part of a command: settings of the shot, sword and summon commands.
#pragma once

#include <cstdint>
#include <memory>

#include "data/DataRecord.h"

class cEdShot : public cDataRecord {
 public:
  cEdShot();

  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;
  // Clear, then the defaults of a new part.
  void SetDefaults();
  // A scale of 0 or less becomes 1; a hit effect outside the effect database becomes 0.
  void Normalize();

  // Launch offset of clone `clone`, mirrored for a shooter facing right (facing 1).
  int GetLaunchOffsetX(int clone, int facing) const;
  int GetLaunchOffsetY(int clone, int facing) const;

  std::int8_t m_cShotNum = 0;
  std::int8_t m_cFormation = 0;
  std::int16_t m_sFormParam[3] = {};
  std::int8_t m_cFormTarget = 0;
  std::int8_t m_cDirKind = 0;
  std::int8_t m_bAim = 0;
  std::int8_t m_cFormTargetSlot = 0;
  std::int16_t m_sAngle = 0;
  std::int16_t m_sAngleStep = 0;
  std::int8_t m_bMirrorAngle = 0;
  std::int16_t m_sSpread = 0;
  std::int8_t m_bFormRotate = 0;
  std::int8_t m_cCloneNum = 0;
  std::int16_t m_sOffsetX = 0;
  std::int16_t m_sOffsetXStep = 0;
  std::int16_t m_sOffsetY = 0;
  std::int16_t m_sOffsetYStep = 0;
  std::int8_t m_bMirrorOffsetX = 0;
  std::int8_t m_bMirrorOffsetY = 0;
  std::int16_t m_sGraphic = 0;
  std::int8_t m_cLayer = 0;
  std::int8_t m_bHidden = 0;
  std::int8_t m_bGroupOfShooter = 0;
  std::int8_t m_cGroup = 0;
  std::int8_t m_cShotOption1 = 0;
  std::int8_t m_cScale = 0;
  std::int8_t m_cShotOption2 = 0;
  std::int8_t m_cMoveKind = 0;  // a sword's sword-type number
  std::int16_t m_sMoveParam[3] = {};
  std::int8_t m_cMoveTargetSlot = 0;
  std::int8_t m_bScrollSync = 0;
  std::int16_t m_sSpeed = 0;
  std::int16_t m_sSpeedStep = 0;
  std::int8_t m_bAccel = 0;
  std::int16_t m_sAccel = 0;
  std::int16_t m_sAccelStep = 0;
  std::int16_t m_sRange = 0;
  std::int8_t m_bRange = 0;
  std::int16_t m_sRangeStep = 0;
  std::int8_t m_bStopAtRange = 0;
  std::int8_t m_bLifetime = 0;
  std::int16_t m_sLifetime = 0;
  std::int16_t m_sLifetimeStep = 0;
  std::int8_t m_bThroughBlocks = 0;
  std::int8_t m_bPierceChara = 0;
  std::int8_t m_bPierceBlockChara = 0;
  std::int8_t m_bShotCollide = 0;
  std::int8_t m_cVanishValue = 0;
  std::int32_t m_nPower = 0;
  std::int16_t m_sShotOption3 = 0;
  std::int8_t m_cImpact = 0;
  std::int16_t m_sEffect = 0;
  std::int8_t m_cItemPalette = 0;  // 0 none, 1 common, 2 stage
  std::int16_t m_sItem = 0;
  std::int8_t m_cBlockMode = 0;
  std::int8_t m_cSummonOption1 = 0;
  std::int8_t m_cSummonOption2 = 0;
  std::int8_t m_cSummonPalette = 0;  // 0 common, 1 stage
  std::int16_t m_sSummonIndex = 0;
  std::int8_t m_cSummonGroup = 0;
  std::int8_t m_cSummonOption3 = 0;
  std::int8_t m_bSummonFlip = 0;
  std::int8_t m_bAttackForOwner = 0;
  std::int8_t m_cOwnerFlowId = 0;
};

// Points `part` at a new default cEdShot.
void CreateEdShot(std::shared_ptr<cEdShot>& part);
// `dst` gets its own copy of `src`'s part, or none when `src` has none.
void CopyEdShot(std::shared_ptr<cEdShot>& dst, const std::shared_ptr<cEdShot>& src);

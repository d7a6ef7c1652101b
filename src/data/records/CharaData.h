// The character definition record: a palette entry, a placed character and every run-time character's status record.
#pragma once

#include <cstdint>
#include <vector>

#include "data/flows/Flow.h"
#include "data/records/PaletteEntry.h"
#include "data/records/PaletteRef.h"

class cCharaData : public cPaletteEntry {
 public:
  static constexpr int kInheritGroups = 37;

  // Registered members cleared, then the defaults; no conditions, no flows, placement cell 0.
  cCharaData();

  void RegisterFields(int version) override;
  // Body, placement, inherit flags, appear conditions and flows; marked flows removed outside
  // a test play; the upgrades of older versions; then Inherit and Validate. False for a
  // damaged file.
  bool Load(cDataFile& file) override;
  // Validate, then everything Load reads, in the same order.
  bool Save(cDataFile& file) override;

  // The registered members and the placement value back to the defaults, 37 zero inherit
  // flags; the placement cell, the appear conditions and the flows stay.
  void SetDefaults();
  // Switches off a parent reference past its list, resets database indexes that do not
  // exist, keeps a player-operated character from being a block, normalises the flows and
  // removes the empty ones.
  void Validate();
  // Resets the palette references of the flows' commands that point past their lists.
  void ValidateFlowRefs();
  // Copies the flagged property groups from the parent entry.
  void Inherit();

  // Offset of copy i of a multiple placement; mirrored for direction 1 when the mirror is on.
  double GetPlaceOffsetX(int i, int direction) const;
  double GetPlaceOffsetY(int i, int direction) const;

  // Kept with a placed character; the stage set-up takes it as the index of the placed item
  // the character carries (-1 none). A new record holds 0.
  std::int32_t m_nPlaceValue = 0;
  std::int8_t m_cFacing = 0;  // 0 left, otherwise right
  // Clone count: copies made beyond the first, each at its placement offset; forced to 0 for a
  // player-operated character.
  std::int8_t m_cOption2 = 0;
  std::int16_t m_sCopyXOffset = 0;
  std::int16_t m_sCopyXStep = 0;
  std::int16_t m_sCopyYOffset = 0;
  std::int16_t m_sCopyYStep = 0;
  std::int8_t m_bCopyXMirror = 0;
  std::int8_t m_bCopyYMirror = 0;
  std::int16_t m_sGraphic = 0;     // for GRAPH_OWNBMP the character-exchange picture
  std::int8_t m_cGraphicKind = 0;  // GraphicKind
  std::int16_t m_sGraphicRow = 0;
  std::int16_t m_sAnimeSet = 0;         // AnimeSet.dat index
  std::int8_t m_cZOrder = 0;            // "Z座標"
  std::int8_t m_bTransparent = 0;       // "透明"
  std::int16_t m_sAppearEffect = 0;     // CharaEffect.dat index; 0 none
  std::int8_t m_cAppearEffectMode = 0;  // 0 normal, 1 reverse, 2 forward then back
  std::int8_t m_bAppearEffectLoop = 0;
  std::int16_t m_sDeathEffect = 0;  // CharaEffect.dat index
  std::int8_t m_cDeathEffectMode = 0;
  std::int8_t m_cMark = 0;
  std::int16_t m_sMarkNumber = 0;  // "マーク番号"
  std::int8_t m_cOperatedBy = 0;   // 0 the player, 1 the computer
  std::int8_t m_cPlayerNo = 0;     // input of a player-operated character
  std::int8_t m_cProbeKind = 0;    // the group ("勢力") a block's excluded probe kind is compared with
  std::int8_t m_cCharaId = 0;      // "キャラID"
  std::int8_t m_cFlying = 0;       // "飛行": g_szCharaFlyingLabel
  std::int8_t m_bFixedFacing = 0;  // "向き固定"
  std::int8_t m_cInvincible = 0;   // "無敵": g_szCharaInvincibleLabel
  std::int8_t m_cInvincibleTint = 0;
  std::int8_t m_bBlockChara = 0;      // others stand on it; never for a player-operated character
  std::int8_t m_cEnlarge = 0;         // "巨大化" 1 to 10
  std::int8_t m_bAutoScrollSync = 0;  // "オートスクロールとシンクロ"
  std::int8_t m_cSightShape = 0;
  std::int8_t m_cSightRange = 0;    // "視界範囲(hbl)"
  std::int32_t m_nMaxHp = 0;        // "最大HP"
  std::int32_t m_nMaxSp = 0;        // "最大SP"
  std::int16_t m_sStopEase = 0;     // "止まりやすさ"
  std::int8_t m_cHitRange = 0;      // which body hit box the set-up gives
  std::int32_t m_nBodyPower = 0;    // "体当たりの威力"
  std::int8_t m_cBodyImpact = 0;    // "体当たりの衝撃"
  std::int16_t m_sHitEffect = 0;    // Effect.dat index
  std::int32_t m_nDefence = 0;      // "防御力"
  std::int8_t m_cImpactResist = 0;  // "衝撃耐性"
  std::int32_t m_nScore = 0;        // "倒したら獲得するスコア"
  std::int8_t m_cOption6 = 0;
  std::int8_t m_bGroupActivation = 0;
  std::int16_t m_sActivationGroup = 0;
  std::int8_t m_cActivityRange = 0;  // 0 on screen, 1 X only, 2 Y only, 3 everywhere
  std::int8_t m_cActivationMode = 0;
  std::vector<cFlow> m_vecFlow;
};

// Copy operation i copies property group i from the parent (second argument).
using CharaInheritFn = void (*)(cCharaData&, const cCharaData&);
extern const CharaInheritFn g_CharaInheritTable[cCharaData::kInheritGroups];

// Character-state labels that the flow commands' state descriptors also show.
extern const char* const g_szOffOnLabel[];            // "OFF", "ON"
extern const char* const g_szCharaFlyingLabel[];      // "飛行"
extern const char* const g_szCharaInvincibleLabel[];  // "無敵"
extern const char* const g_szCharaEnlargeLabel[];     // "巨大化": "しない", "×4" ... "×100"

// The game-wide settings of a project (data\System.dat): switches, texts, menus, status bar,
// ranking settings, music slots, system sounds and the System.ini key table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/system/Cmd.h"
#include "data/system/RankSetting.h"
#include "data/system/StatusItem.h"
#include "data/system/SysIniKey.h"
#include "platform/Types.h"

// Bounds of the lists the rest of the program addresses by fixed indexes.
constexpr int SYSTEM_TERM_COUNT = 29;
constexpr int SYSTEM_SE_COUNT = 17;
constexpr int SYSTEM_STATUSGROUP_COUNT = 25;
constexpr int SYSTEM_STATUSITEM_COUNT = 5;
constexpr int SYSTEM_PLAYMODE_COUNT = 4;
constexpr int SYSTEM_BGMSLOT_COUNT = 4;
constexpr int SYSTEM_SYSINIKEY_COUNT = 11;
// m_nStageCount sizes the per-stage lists of the saves: a larger or negative value marks a
// damaged file.
constexpr int SYSTEM_STAGECOUNT_MAX = 100000;

class cSystemData : public cDataRecord {
 public:
  cSystemData();
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  // Every value of a new project.
  void SetDefaults();
  // Music slots naming no music record of g_Database (negative ones included) become 0.
  void FixBgmIndices();
  // The same against a list of bgmCount music records.
  void FixBgmIndices(std::size_t bgmCount);
  // 0 when the play mode keeps no rankings, else the number of its enabled ranking kinds.
  int GetRankKindCount(int mode) const;

  // Record body, in file order. Other parts of the program know some of these by other
  // names; those are given after "also".
  int m_bExtendByScore;            // extra lives for every m_nExtendScore points
  int m_nExtendScore;              // score step of the extra lives
  int m_bSpacePause;               // Space opens the pause menu (also m_bPause)
  int m_bPauseBackOnly;            // the paused screen shows only the backgrounds (also m_bPauseHidesStage)
  int m_bFontOptionA;              // icon letters in the second game font
  int m_nFontFace;                 // index into g_FontFaceList
  int m_bFontOptionB;              // centred glyphs in the second game font
  int m_bKeepMarkedFlows;          // flows with the removal mark stay when loaded
  int m_bLegacyDrawEffect;         // drawing effects keep their DirectDraw forms under Direct3D
  int m_bReplay;                   // stage plays are recorded for replays
  int m_bTitleMenuPicture;         // title menu entries are rows of the title-menu picture
  int m_bNewGameSlot;              // a new game first asks for a save slot
  int m_bStoryKeepLives;           // story stages start with the carried lives
  int m_bStoryContinue;            // story: continue menu after a miss (also m_bContinueMenu)
  int m_bMapShowLives;             // the world map shows the lives
  int m_nStageCount;               // number of stages of the stage lists
  int m_bShowAllStages;            // the challenge list shows every stage
  int m_bStoryShowScore;           // the world map shows the stage score
  int m_bStoryShowTotal;           // the world-map menu shows the total score
  int m_bStoryRestoreOnRetry;      // story: a restart restores the game variables
  int m_bStoryPauseRetry;          // story: pause menu keeps retry (also m_bStoryRetry)
  int m_bChallengeShowBest;        // the challenge list shows best values
  int m_bChallengeShowTotal;       // the challenge list shows the total score
  int m_bChallengeRestoreOnRetry;  // as m_bStoryRestoreOnRetry, challenge mode
  int m_bChallengePauseRetry;      // challenge: pause menu keeps retry (also m_bChallengeRetry)
  int m_bFreeRestoreOnRetry;       // as m_bStoryRestoreOnRetry, free play
  int m_bDirectRestoreOnRetry;     // as m_bStoryRestoreOnRetry, a stage started from a start file
  int m_bFullColour;               // pictures are full colour without a palette (also m_bSightShapeKeyFill)
  BYTE m_byTransR;                 // transparent colour of full-colour pictures
  BYTE m_byTransG;
  BYTE m_byTransB;
  int m_bLegacyScroll;       // alias m_bAddScrollSpeed
  int m_bLegacyScaleAdjust;  // alias m_bScaleByGraphicHeight
  int m_bClearStopsStep;     // a stage clear ends the logic step at once
  int m_bInvincibleTint;     // invincible characters drawn with a tint under Direct3D
  int m_nColourCycleStep;    // colour cycling step per frame (also m_nFlashStep)
  int m_bPaletteCycle;       // 8-bit entries 208 to 239 rotate (also m_bPaletteAnime; alias m_bFixedHitColour)
  int m_bStoryPauseMap;      // story: pause menu keeps back-to-map (also m_bStoryGiveUp)
  int m_bLegacyTrigger525;   // alias m_bFlowTryEveryStep
  int m_bLegacyShot;
  int m_bLegacySummonBlock;  // also m_bSummonLockAlways
  int m_bLegacyKeyInput;     // alias m_bKeySeqAllowOverlap
  int m_bLegacy677;          // alias m_bLandWhileRising
  int m_bLegacyMoveSpeed;    // also m_bKeepNegativeMoveTime
  int m_bLegacy696;
  int m_bLegacySetup697;      // alias m_bStartTriggerAll
  int m_bLegacyWarp721;       // also m_bWarpDiagByFlying
  int m_bLegacyCharge;        // also m_bChargeAngleAlt
  int m_bLegacy733;           // also m_bNoOffsetOnStartPos
  int m_bLegacyTrigger744;    // alias m_bFlowTryOncePerFrame
  int m_bLegacyCharaJump749;  // alias m_bSimpleJump
  int m_bLegacyCode752;       // also m_bCodeChainKeepRight
  int m_bLegacyHit763a;       // alias m_bTouchShotTriggerOnly
  int m_bLegacyHit763b;       // alias m_bBodyTriggersAtOnce
  int m_bLegacySummonChara;
  int m_bLegacyMove773;        // also m_bAxisLockTargetOnly
  int m_bLegacyCeilingImpact;  // also m_bKeepImpactOnCeiling
  int m_bLegacyDistance;       // alias m_bNoDistanceHeightRule; also m_bDistanceNoRefresh
  int m_bLegacyMove783;        // also m_bMirrorTargetMoves
  int m_bLegacy793;            // alias m_bOldGroundResume
  int m_bLegacy805;            // also m_bEdgeTurnIgnoresSpeedSign
  int m_bLegacyContact808;     // also m_bKeepImpactOnBlockChara
  int m_bLegacyContact818;     // also m_bNoBlockCharaNudge
  int m_bLegacyFlyMode;        // alias m_bNoFlyAirborne
  int m_bLegacyStatus819;      // also m_bNoInfiniteLivesValue, m_bInfiniteLivesFlag
  int m_bLegacyWarp822;        // also m_bWarpOldCoords
  int m_bLegacySetup827;       // alias m_bKeepHeroOnRestart
  int m_bLegacyScale831;       // alias m_bScaleRuleOption, also m_bScaleKeepsCounter
  int m_bLegacyPicture;        // alias m_bPictureFollow, also m_bPictureNoInitialFollow
  int m_bLegacy837;            // alias m_bKeepDeadChara
  int m_bLegacyContact839;     // also m_bSideFromPosition
  int m_bLegacyImpactY841;     // alias m_bImpactYAlwaysAdd
  int m_bLegacyPlayerJump;     // alias m_bJumpAlways
  int m_bLegacyCharaJump845;   // alias m_bJumpTestAirSteps
  int m_bLegacyJumpSpeed;      // alias m_bHeroJumpScale
  int m_bLegacy845;            // also m_bOverlapAll
  int m_bLegacyTrigger861;     // alias m_bFlowTriedBeforeCond
  int m_bLegacyFlowEnd;        // alias m_bKeepKeyLatchOnEnd
  int m_bLegacyWarp894;        // also m_bWarpFootLow
  int m_bLegacyWarp895;        // also m_bWarpOldCoordsForced
  int m_bLegacyCode896;        // alias m_bCodeYCenter
  int m_bLegacyImpactY897;     // alias m_bImpactYKeepPrev
  int m_bLegacyPauseAnime;     // also m_bDropEndedAnimeOnPause
  int m_bLegacyContact912;     // alias m_bSimpleContact
  int m_nD3DColourDepth;       // automatic depth under Direct3D: 0 32 bits, 1 16 bits
  int m_nDDColourDepth;        // automatic DirectDraw full-screen depth: 0 32, 1 16, 2 8 bits
  int m_bOpeningStage;         // the FreeStage file is an opening stage
  std::string m_strTitle;      // the game's title

  // Extras, in file order.
  std::vector<BYTE> m_vecCarryOver;            // per status group: carried from stage to stage
  std::vector<BYTE> m_vecCarryReset;           // per status group: dropped after a miss
  std::vector<cStatusItem> m_vecStatusItem;    // the five status-bar items
  std::vector<int> m_vecInitialLives;          // per PlayMode
  std::vector<int> m_vecUnlimitedLives;        // per PlayMode
  std::vector<cRankSetting> m_vecRankSetting;  // per PlayMode
  std::vector<std::string> m_vecTerm;          // the 29 screen terms
  std::vector<std::string> m_vecSystemSe;      // file names of system sounds 0 to 16
  std::vector<int> m_vecBgm;                   // music per slot: Bgm.dat index (also m_vecSceneBgm)
  std::vector<BYTE> m_vecBgmLoop;              // loop flag per slot (also m_vecSceneBgmKeep)
  std::vector<cCmd> m_vecTitleMenu;
  std::vector<cCmd> m_vecMapMenu;
  std::vector<cCmd> m_vecOptionMenu;
  std::vector<std::string> m_vecRankingModeName;
  std::vector<cSysIniKey> m_vecSysIniKey;

  // The options that keep the behaviour of older data, each read by a name that says what it does
  // (the fields above keep the names of their records).
  bool LandWhileRising() const { return m_bLegacy677 != 0; }
  bool NoOffsetOnStartPos() const { return m_bLegacy733 != 0; }
  bool OldGroundResume() const { return m_bLegacy793 != 0; }
  bool EdgeTurnIgnoresSpeedSign() const { return m_bLegacy805 != 0; }
  bool KeepDeadChara() const { return m_bLegacy837 != 0; }
  bool OverlapAll() const { return m_bLegacy845 != 0; }
  bool KeepImpactOnCeiling() const { return m_bLegacyCeilingImpact != 0; }
  bool SimpleJump() const { return m_bLegacyCharaJump749 != 0; }
  bool JumpTestAirSteps() const { return m_bLegacyCharaJump845 != 0; }
  bool ChargeAngleAlt() const { return m_bLegacyCharge != 0; }
  bool SimpleContact() const { return m_bLegacyContact912 != 0; }
  bool SimpleDistance() const { return m_bLegacyDistance != 0; }
  bool KeepKeyLatchOnEnd() const { return m_bLegacyFlowEnd != 0; }
  bool NoFlyAirborne() const { return m_bLegacyFlyMode != 0; }
  bool TouchShotTriggerOnly() const { return m_bLegacyHit763a != 0; }
  bool BodyTriggersAtOnce() const { return m_bLegacyHit763b != 0; }
  bool ImpactYAlwaysAdd() const { return m_bLegacyImpactY841 != 0; }
  bool ImpactYKeepPrev() const { return m_bLegacyImpactY897 != 0; }
  bool KeySeqAllowOverlap() const { return m_bLegacyKeyInput != 0; }
  bool HeroJumpScale() const { return m_bLegacyJumpSpeed != 0; }
  bool AxisLockTargetOnly() const { return m_bLegacyMove773 != 0; }
  bool MirrorTargetMoves() const { return m_bLegacyMove783 != 0; }
  bool KeepNegativeMoveTime() const { return m_bLegacyMoveSpeed != 0; }
  bool DropEndedAnimeOnPause() const { return m_bLegacyPauseAnime != 0; }
  bool PictureFollow() const { return m_bLegacyPicture != 0; }
  bool JumpAlways() const { return m_bLegacyPlayerJump != 0; }
  bool ScaleKeepsCounter() const { return m_bLegacyScale831 != 0; }
  bool ScaleByGraphicHeight() const { return m_bLegacyScaleAdjust != 0; }
  bool AddScrollSpeed() const { return m_bLegacyScroll != 0; }
  bool StartTriggerAll() const { return m_bLegacySetup697 != 0; }
  bool KeepHeroOnRestart() const { return m_bLegacySetup827 != 0; }
  bool NoInfiniteLivesValue() const { return m_bLegacyStatus819 != 0; }
  bool SummonLockAlways() const { return m_bLegacySummonBlock != 0; }
  bool FlowTryEveryStep() const { return m_bLegacyTrigger525 != 0; }
  bool FlowTryOncePerFrame() const { return m_bLegacyTrigger744 != 0; }
  bool FlowTriedBeforeCond() const { return m_bLegacyTrigger861 != 0; }
  // The expression language: a chain of one level keeps each right operand for the next
  // operator (1 + 2 + 3 gives 5); a Y coordinate is set at the character's centre, not at its
  // foot while it walks.
  bool CodeChainKeepRight() const { return m_bLegacyCode752 != 0; }
  bool CodeYCenter() const { return m_bLegacyCode896 != 0; }
  // Under Direct3D the stage objects are drawn one by one, not in batches of their textures, and
  // the character effects keep the forms they take without it.
  bool NoCharaBatch() const { return m_bLegacyDrawEffect != 0; }
  // The warp: a diagonal only while flying; coordinates placed on cells and the screen corner
  // (also for the coordinate statuses, with the second); a foot on the screen 16 dots lower.
  bool WarpDiagByFlying() const { return m_bLegacyWarp721 != 0; }
  bool WarpOldCoords() const { return m_bLegacyWarp822 != 0; }
  bool WarpFootLow() const { return m_bLegacyWarp894 != 0; }
  bool WarpOldCoordsForced() const { return m_bLegacyWarp895 != 0; }
  // Colour 0 is transparent only with a palette: a full-colour game cuts the sight mask's hole
  // with its own transparent colour.
  bool SightShapeKeyFill() const { return m_bFullColour != 0; }
  // Block-character contact: three stored options, named for the versions they came with, keep
  // older rules. A game made before 808 keeps all three and one from 839 on none; between them the
  // data does not say which option keeps which rule, so each is taken as the rule that its version
  // changed, in order: 808 the knock-back that a landing or head contact keeps (the block
  // characters' side of the map ceiling's rule of 781), 818 leaving out the nudges out of map
  // cells, 839 the side tests that skip their position conditions.
  bool KeepImpactOnBlockChara() const { return m_bLegacyContact808 != 0; }
  bool NoBlockCharaNudge() const { return m_bLegacyContact818 != 0; }
  bool SideFromPosition() const { return m_bLegacyContact839 != 0; }
  // A rider carried along the horizontal only. No stored option keeps this older rule, so every
  // game rides by the newest one unless this is set.
  int m_bRideHorizontalOnly = 0;
  bool RideHorizontalOnly() const { return m_bRideHorizontalOnly != 0; }

 private:
  bool LoadExtras(cDataFile& file);
  void Upgrade(int version);
};

extern cSystemData g_SystemData;

// A stage (data\stg4\*.stg4_NNN): settings, view margins, its own palette, placed objects, background layers and strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/records/BlockData.h"
#include "data/records/CharaData.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteData.h"
#include "data/stage/BgLayer.h"
#include "data/stage/StageString.h"
#include "data/stage/ViewMargin.h"

class cStageData : public cDataRecord {
 public:
  // The int32 that ends every stage file from version 173 (bytes 15 CD 5B 07).
  static constexpr std::int32_t kTrailer = 123456789;
  // Hit-check levels the derived values are defined for; others are taken as the nearest.
  static constexpr int kMinHitLevel = 1;
  static constexpr int kMaxHitLevel = 19;

  cStageData();
  void RegisterFields(int version) override;
  // The stage file layout after its header; the upgrades of older versions, then Normalize.
  // While it runs, stage-palette references resolve against this record's palette. False for
  // a damaged file.
  bool Load(cDataFile& file) override;
  // Normalize, then the stage file layout with its trailer.
  bool Save(cDataFile& file) override;
  // The stage file layout with the settings, result items, view margins, background layers
  // and strings of state (the stage as play began) and the palette and placed objects of this
  // record, which is normalised first. The replay writer calls it after the version header.
  bool SaveWithState(cDataFile& file, cStageData& state);

  // A new stage: settings defaults, one default entry per palette list, no placed objects,
  // one filled background layer, five result items shown and the view-margin rules.
  void SetDefaults();
  // The hero's, the characters' and the items' boxes of a new stage.
  void SetBoxDefaults();
  // Stores the hit-check level and its per-frame values.
  void SetHitLevel(int level);
  // Index of the first placed character that is player-operated and has a graphic; -1 none.
  int FindHeroIndex() const;
  bool HasHero() const { return FindHeroIndex() != -1; }
  // Result value k (a RankKind) is shown at the stage's end; a switch the file left out is off.
  bool ShowsResult(int kind) const {
    return kind >= 0 && static_cast<std::size_t>(kind) < m_vecResultItem.size() &&
           m_vecResultItem[static_cast<std::size_t>(kind)] != 0;
  }
  // Scroll limits clamped to the map, derived values recomputed, the music index checked,
  // palette lists padded to two entries, every palette and placed record validated.
  void Normalize();
  // The registered settings, background layers, strings, view margins and result items of
  // source; the palette and placed objects stay as they are.
  void CopySettings(cStageData& source);
  // CopySettings, then no palette entries and no placed objects: the record of a stage's
  // settings as play began. Nothing changes when source is this record.
  void TakeSettings(cStageData& source);

  // Registered settings, in registration order (the string is stored after the numbers).
  std::string m_strText;  // kept and copied, never shown
  std::int32_t m_nWidth;  // map width in 32-pixel cells
  std::int32_t m_nReserved1;
  std::int32_t m_nReserved2;
  std::int32_t m_nHeight;           // map height in cells
  std::int32_t m_bScrollLimitLeft;  // the view's left edge stops at m_nScrollLimitLeft
  std::int32_t m_bScrollLimitRight;
  std::int32_t m_bScrollLimitTop;
  std::int32_t m_bScrollLimitBottom;
  std::int32_t m_nScrollLimitLeft;    // cell column
  std::int32_t m_nScrollLimitRight;   // cell column the view's right edge stops after
  std::int32_t m_nScrollLimitTop;     // cell row
  std::int32_t m_nScrollLimitBottom;  // cell row
  std::int32_t m_nFps;                // frames per second while the stage is played
  std::int32_t m_bTimeLimit;
  std::int32_t m_nTimeLimit;    // seconds
  std::int32_t m_nTimeWarning;  // seconds left from which system sound 13 plays each second
  std::int32_t m_bAutoScrollX;  // 0 follows the hero, 1 auto-scroll
  std::int32_t m_bAutoScrollY;
  std::int32_t m_nAutoScrollSpeedX;  // tenths of a pixel per frame
  std::int32_t m_nAutoScrollSpeedY;
  double m_dGravitySetting;          // pixels per frame per frame
  std::int32_t m_nHitLevel;          // hit-check level 1 to 19
  std::int32_t m_nShotHitsPerFrame;  // 0: objects hit-checked every step; n: in n steps of a frame
  std::int32_t m_nBgm;               // index into the music database
  std::int32_t m_bBgmLoop;           // from 166
  std::int32_t m_bBgmKeep;           // from 199: a restart keeps the same track playing
  std::int32_t m_bCharaLayers;       // characters drawn in eight passes by layer
  std::int32_t m_bRestoreCarryOver;  // the hero starts with the carried-over status
  std::int32_t m_bStoreCarryOver;    // the hero's status is stored when the stage ends
  std::int32_t m_bSetupSwitch;       // from 183: handed to the play scene at set-up
  std::int32_t m_bNoResult;          // from 184: no result box, the result phase moves on alone
  std::int32_t m_bCaption1;          // first stage caption (80 frames)
  std::int32_t m_bCaption2;          // from 225: second stage caption (80 frames)
  std::int32_t m_bClearPicture;      // stage-clear picture in the result phase
  std::int32_t m_bGameOverPicture;   // picture of the phase after the last life is lost
  // Hero: map-collision rectangle in its cell, walking and flying (from 200).
  std::int32_t m_nHeroWalkW, m_nHeroWalkH, m_nHeroFlyW, m_nHeroFlyH;
  // Hero: body hit box of hit range 0, walking and flying (flying from 155).
  std::int32_t m_nHeroBodyWalkW, m_nHeroBodyWalkH, m_nHeroBodyFlyW, m_nHeroBodyFlyH;
  // Hero: body hit box of hit range 1, centred; also two further centred boxes.
  std::int32_t m_nHeroShotBoxW, m_nHeroShotBoxH;
  std::int32_t m_nHeroExtraBoxW, m_nHeroExtraBoxH;  // a further centred hero box
  // 1: the rectangle / the range-0 box stands on the cell's bottom; 0: centred.
  std::int32_t m_bHeroWalkBottom, m_bHeroFlyBottom;          // from 200
  std::int32_t m_bHeroBodyWalkBottom, m_bHeroBodyFlyBottom;  // from 155
  // The hero's hit-frame display: 0 off, 1 shown, 2 outline; colour k is palette 208 + 4k.
  std::array<std::int32_t, 4> m_anHeroFrameShow;   // [0] from 200
  std::array<std::int32_t, 4> m_anHeroFrameColor;  // [0] from 200
  // Other characters: map-collision rectangle (from 200), range-0 box (flying from 155),
  // range-1 box, bottom switches.
  std::int32_t m_nCharaWalkW, m_nCharaWalkH, m_nCharaFlyW, m_nCharaFlyH;
  std::int32_t m_nCharaBodyWalkW, m_nCharaBodyWalkH, m_nCharaBodyFlyW, m_nCharaBodyFlyH;
  std::int32_t m_nCharaShotBoxW, m_nCharaShotBoxH;
  std::int32_t m_bCharaWalkBottom, m_bCharaFlyBottom;          // from 200
  std::int32_t m_bCharaBodyWalkBottom, m_bCharaBodyFlyBottom;  // from 155
  std::int32_t m_nItemBoxW, m_nItemBoxH;
  std::int32_t m_nHeroBox2W, m_nHeroBox2H;  // hero's range-2 box; shot set-up reads it too
  std::int32_t m_nReserved3, m_nReserved4;
  std::int32_t m_nCharaBox2W, m_nCharaBox2H;  // characters' range-2 box
  std::int32_t m_nReserved5, m_nReserved6, m_nReserved7;
  // Stored and copied unchanged: editors write 0 here, so play holds objects inside the world
  // (the stage and its borders) instead of reading a limit from them.
  std::int32_t m_nCameraX;
  std::int32_t m_nCameraY;
  // Derived from the hit-check level by SetHitLevel (stored as well).
  std::int32_t m_nStepsPerFrame;  // logic steps per frame, b
  double m_dStepDivisor;          // b
  double m_dStepDivisorSq;        // b x b
  double m_dSpeedLimit;           // pixels per frame
  double m_dGravity;              // per step: m_dGravitySetting / (b x b)
  double m_dMaxSpeed;             // per step: m_dSpeedLimit / b
  std::int32_t m_nAirStepLimit;   // 8 x b
  std::int32_t m_bOnScreenHitsOnly;
  std::int32_t m_nBodyInvincibleOp;   // frames, against the same attacker, player-operated
  std::int32_t m_nHitInvincibleOp;    // frames after a hit, player-operated
  std::int32_t m_nBodyInvincibleCom;  // the same, computer-operated
  std::int32_t m_nHitInvincibleCom;

  std::vector<std::int32_t> m_vecResultItem;  // score, counter, time, two totals: 1 shows
  std::array<cViewMargin, VIEWMARGIN_COUNT> m_ViewMargin;
  cPaletteData m_Palette;              // the stage palette (kind PALKIND_STAGE)
  std::vector<cBlockData> m_vecBlock;  // placed blocks, each with its cell
  std::vector<cCharaData> m_vecChara;  // placed characters
  std::vector<cItemData> m_vecItem;    // placed items
  std::vector<cBackgroundData> m_vecBackground;
  std::vector<cStringData> m_vecString;

  // Run time only.
  std::int32_t m_nTenthSteps = 0;  // 6 x b: logic steps of a tenth of a second
  std::string m_strFilePath;       // the file last given to the stage loader
  std::int32_t m_bFindNewest = 0;  // the loader searched the newest numbered file
  std::int32_t m_bLoaded = 0;      // the loader's worker read the file

 private:
  void Upgrade();
  bool SaveSections(cDataFile& file, cStageData& settings);
};

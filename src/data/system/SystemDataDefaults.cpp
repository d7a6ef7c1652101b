// The system data of a new project: every switch, text, menu, list and key default.
#include "data/system/FontFaceList.h"
#include "data/system/SystemData.h"
#include "data/system/SystemDataTexts.h"

namespace {

using namespace systemtext;

// Gives a cSystemData the values of a new project; its constructor runs SetDefaults right after
// registering the fields. SetDefaults clears the record, sets the switches that differ from the
// cleared state, and then replaces each list as a whole. Two helpers fill the menus and the status
// items; a menu gets one entry per caption, in the order given, and sets nothing but the caption.
// Positions in the lists carry meaning, so entries must not be reordered freely.
void SetMenu(std::vector<cCmd>& menu, std::initializer_list<const char*> captions) {
  menu.assign(captions.size(), cCmd());
  std::size_t i = 0;
  for (const char* caption : captions) menu[i++].m_strCaption = caption;
}

// Only these four members are set; the number flag, the threshold and its percentage flag stay as
// cStatusItem() made them.
void SetStatusItem(cStatusItem& item, int cells, const char* label) {
  item.m_bShow = 1;
  item.m_bIcon = 1;
  item.m_nCells = cells;
  item.m_strLabel = label;
}

}  // namespace

void cSystemData::SetDefaults() {
  // Has to come first, as it would wipe values set before it. Switches not named below, such as
  // the m_bLegacy options, stay as it leaves them.
  Clear();
  m_nExtendScore = 100;
  m_bPauseBackOnly = 1;
  m_nFontFace = FONTFACE_DEFAULT;
  m_bReplay = 1;
  m_bTitleMenuPicture = 1;
  m_bNewGameSlot = 1;
  m_nStageCount = 40;
  m_bShowAllStages = 1;
  m_nColourCycleStep = 16;

  // Groups 0, 1, 13, 14, 16, 17, 19, 20 and 21 are carried from stage to stage.
  m_vecCarryOver = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
  m_vecCarryReset.assign(SYSTEM_STATUSGROUP_COUNT, 0);
  // The same two groups, 11 and 12, hold 0 in m_vecCarryOver.
  m_vecCarryReset[11] = m_vecCarryReset[12] = 1;

  m_vecStatusItem.assign(SYSTEM_STATUSITEM_COUNT, cStatusItem());
  // Widths are in 16-pixel cells: 4 give 64 pixels here, 3 give 48 for the stage score. The two
  // gauges pass 0 because the cell width does not apply to them.
  SetStatusItem(m_vecStatusItem[STATUSITEM_TOTALSCORE], 4, kScore);
  SetStatusItem(m_vecStatusItem[STATUSITEM_SCORE], 3, kScore);
  SetStatusItem(m_vecStatusItem[STATUSITEM_HP], 0, kHp);
  SetStatusItem(m_vecStatusItem[STATUSITEM_SP], 0, kSp);
  SetStatusItem(m_vecStatusItem[STATUSITEM_LIVES], 2, kLivesLabel);

  // Story, challenge and free play keep rankings of every kind; replays keep none.
  m_vecRankSetting.assign(SYSTEM_PLAYMODE_COUNT, cRankSetting());
  // Stops before mode 3, whose setting stays as constructed.
  for (int mode = 0; mode < 3; ++mode) {
    m_vecRankSetting[mode].m_bRanking = 1;
    // With every flag set, GetRankKindCount returns RANKKIND_COUNT for these modes.
    m_vecRankSetting[mode].m_vecKind.assign(RANKKIND_COUNT, 1);
  }

  SetMenu(m_vecTitleMenu, {kNewGame, kContinue, kChallenge, kFree, kReplay, kOption, kQuit});
  SetMenu(m_vecMapMenu, {kSave, kAutoSave, kBack, kToTitle});
  // The empty sixth caption still makes an entry, so this menu has six.
  SetMenu(m_vecOptionMenu, {kBgm, kSe, kRankingEntry, kRankingName, kBack, ""});
  m_vecRankingModeName = {kManualInputName, kManualFixedName, kAutoInputName, kAutoFixedName};

  // One entry per play mode: the first three start with 5 lives, the fourth with 99.
  m_vecInitialLives = {5, 5, 5, 99};
  m_vecUnlimitedLives = {1, 1, 1, 1};
  m_bStoryKeepLives = m_bStoryContinue = m_bMapShowLives = 1;

  m_bStoryShowScore = m_bStoryShowTotal = m_bChallengeShowBest = m_bChallengeShowTotal = 1;
  m_bStoryRestoreOnRetry = m_bChallengeRestoreOnRetry = m_bFreeRestoreOnRetry = 1;
  m_bStoryPauseRetry = m_bStoryPauseMap = m_bChallengePauseRetry = 1;

  // A term is known by its position. The empty text at 22 holds its place so that 23 to 28 keep
  // their numbers, and the list must stay SYSTEM_TERM_COUNT long.
  m_vecTerm = {
      kWorld,               // 0
      kStage,               // 1
      kScore,               // 2
      kHighScore,           // 3
      kTotalScore,          // 4
      kScore,               // 5
      kTimeLeft,            // 6
      kClearTime,           // 7
      kHpLeft,              // 8
      kSpLeft,              // 9
      kEnterStage,          // 10
      kCancel,              // 11
      kDoSave,              // 12
      kCancel,              // 13
      kAutoSaveOn,          // 14
      kAutoSaveOff,         // 15
      kNoSaveSlot,          // 16
      kBackToTitle,         // 17
      kCancel,              // 18
      kQuit,                // 19
      kResume,              // 20
      kRetry,               // 21
      "",                   // 22
      kRetry,               // 23
      kBackToMap,           // 24
      kRankingKeyHint,      // 25
      kTestPlayKeyHint,     // 26
      kDirectStartKeyHint,  // 27
      kRankEntryKeyHint,    // 28
  };
  m_vecSystemSe.assign(SYSTEM_SE_COUNT, std::string());
  m_vecBgm.assign(SYSTEM_BGMSLOT_COUNT, 0);
  m_vecBgmLoop.assign(SYSTEM_BGMSLOT_COUNT, 1);

  // Sized before the indexed calls below; a further key needs a larger SYSTEM_SYSINIKEY_COUNT as
  // well.
  m_vecSysIniKey.assign(SYSTEM_SYSINIKEY_COUNT, cSysIniKey());
  m_vecSysIniKey[0].SetInt("Direct3D", 2);
  m_vecSysIniKey[1].SetInt("WindowMode", 0);
  m_vecSysIniKey[2].SetInt("Bpp", 0);
  m_vecSysIniKey[3].SetInt("VSync", 2);
  m_vecSysIniKey[4].SetInt("D3D_FontCache", 0);
  m_vecSysIniKey[5].SetInt("DD_FontCache", 1);
  m_vecSysIniKey[6].SetInt("DD_VideoStretch", 0);
  m_vecSysIniKey[7].SetInt("ShowFps", 1);
  m_vecSysIniKey[8].SetString("FreeStage", "");
  m_vecSysIniKey[9].SetInt("English", 0);
  m_vecSysIniKey[10].SetInt("Midi_DirectMusic", 1);

  m_nD3DColourDepth = 0;
  // The two depth codes differ: 2 means 8 bits here, while the 0 above means 32 bits under
  // Direct3D.
  m_nDDColourDepth = 2;
  m_bOpeningStage = 0;
}

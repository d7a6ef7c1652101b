// Upgrading system data read from files older than the current data version.
#include <algorithm>

#include "data/system/FontFaceList.h"
#include "data/system/SystemData.h"
#include "data/system/SystemDataTexts.h"

namespace {

using namespace systemtext;

// Opens slot k: every element from k to the second-to-last is copied one place toward the end,
// the last one is dropped and slot k keeps its old value until it is set (a key descriptor
// given a new name keeps its old string default). The lists are made long enough first, so k
// is always inside.
template <class T>
void OpenSlot(std::vector<T>& list, std::size_t k) {
  if (k >= list.size()) return;
  std::copy_backward(list.begin() + static_cast<std::ptrdiff_t>(k), list.end() - 1, list.end());
}

// Makes the term list 29 long, opens slot k and puts text there.
void InsertTerm(std::vector<std::string>& terms, std::size_t k, const char* text) {
  terms.resize(SYSTEM_TERM_COUNT);
  OpenSlot(terms, k);
  terms[k] = text;
}

// Makes the key table 11 long and gives descriptor `index` an integer key.
void SetIniKey(std::vector<cSysIniKey>& keys, std::size_t index, const char* name, int value) {
  keys.resize(SYSTEM_SYSINIKEY_COUNT);
  keys[index].SetInt(name, value);
}

// Makes the key table 11 long, opens slot `index` and gives it an integer key.
void InsertIniKey(std::vector<cSysIniKey>& keys, std::size_t index, const char* name, int value) {
  keys.resize(SYSTEM_SYSINIKEY_COUNT);
  OpenSlot(keys, index);
  keys[index].SetInt(name, value);
}

}  // namespace

void cSystemData::Upgrade(int v) {
  // 1
  if (v < 113) m_bKeepMarkedFlows = 0;
  if (v < 157) m_bTitleMenuPicture = 0;
  if (v < 167) m_bStoryShowScore = m_bStoryShowTotal = m_bChallengeShowBest = m_bChallengeShowTotal = 1;
  // 2
  if (v < 168) {
    m_vecCarryOver.resize(SYSTEM_STATUSGROUP_COUNT, 0);
    OpenSlot(m_vecCarryOver, 16);
    m_vecCarryOver[16] = 1;
  }
  // 3: the auto-save entry of the world-map menu and its three terms.
  if (v < 169) {
    cCmd enabled;
    enabled.m_bEnable = 1;
    m_vecMapMenu.resize(4, enabled);
    OpenSlot(m_vecMapMenu, 1);
    m_vecMapMenu[1].m_bEnable = 1;
    m_vecMapMenu[1].m_strCaption = kAutoSave;
    InsertTerm(m_vecTerm, 12, kNoSaveSlot);
    InsertTerm(m_vecTerm, 12, kAutoSaveOff);
    InsertTerm(m_vecTerm, 12, kAutoSaveOn);
  }
  // 4
  if (v < 170) m_bFontOptionB = 0;
  // 5: ranking kinds HP left and SP left. Every stored ranking setting is upgraded (one per
  // play mode; a damaged file with fewer has fewer).
  if (v < 181) {
    for (cRankSetting& setting : m_vecRankSetting) {
      setting.m_vecKind.resize(RANKKIND_COUNT, 0);
      setting.m_vecKind[RANKKIND_HPLEFT] = setting.m_vecKind[RANKKIND_SPLEFT] = 0;
    }
    InsertTerm(m_vecTerm, 8, kHpLeft);
    InsertTerm(m_vecTerm, 9, kSpLeft);
  }
  // 6
  if (v < 184) m_bReplay = 1;
  if (v < 185) m_bExtendByScore = 1;
  if (v < 187) {
    m_bFullColour = 0;
    m_byTransR = 0;
    m_byTransG = 177;
    m_byTransB = 0;
  }
  if (v < 188) m_bStoryRestoreOnRetry = m_bChallengeRestoreOnRetry = m_bFreeRestoreOnRetry = 1;
  // 7
  if (v < 191) {
    m_vecUnlimitedLives = {0, 0, 0, 1};
    m_bStoryContinue = m_bMapShowLives = 0;
  }
  if (v < 192) m_bDirectRestoreOnRetry = 1;
  // 8: the continue menu's terms.
  if (v < 193) {
    InsertTerm(m_vecTerm, 22, kRetry);
    InsertTerm(m_vecTerm, 23, kBackToMap);
  }
  // 9
  if (v < 201) {
    m_vecCarryOver.resize(SYSTEM_STATUSGROUP_COUNT, 0);
    OpenSlot(m_vecCarryOver, 14);
    m_vecCarryOver[14] = 0;
  }
  if (v < 202) m_vecBgmLoop.assign(SYSTEM_BGMSLOT_COUNT, 1);
  if (v < 205) m_nFontFace = FONTFACE_DEFAULT;
  if (v < 210) {
    m_vecCarryOver.resize(SYSTEM_STATUSGROUP_COUNT, 0);
    OpenSlot(m_vecCarryOver, 9);
    m_vecCarryOver[9] = 0;
  }
  // 10
  if (v < 214) m_bLegacyScroll = 1;
  if (v < 224) m_bStoryPauseRetry = m_bChallengePauseRetry = 0;
  if (v < 261) m_bLegacyScaleAdjust = 1;
  if (v < 272) m_bClearStopsStep = 0;
  // 11: the Direct3D key comes first.
  if (v < 286) {
    InsertIniKey(m_vecSysIniKey, 0, "Direct3D", 1);
    if (m_vecSysIniKey[3].m_nDefault >= 3) m_vecSysIniKey[3].m_nDefault = 2;
  }
  // 12
  if (v < 287) m_bInvincibleTint = 0;
  if (v < 289) m_bPaletteCycle = m_bFullColour == 0 ? 1 : 0;
  if (v < 501) m_vecCarryReset.assign(SYSTEM_STATUSGROUP_COUNT, 0);
  if (v < 515) m_nColourCycleStep = 16;
  if (v < 525) m_bLegacyTrigger525 = 1;
  if (v < 555) m_bLegacyShot = 1;
  // 13: the glyph-cache and stretch keys.
  if (v < 567) InsertIniKey(m_vecSysIniKey, 4, "DD_VideoStretch", 0);
  if (v < 568) {
    InsertIniKey(m_vecSysIniKey, 4, "D3D_FontCache", 0);
    InsertIniKey(m_vecSysIniKey, 5, "DD_FontCache", 1);
  }
  // 14: the gauges' low-value thresholds.
  if (v < 587) {
    m_vecStatusItem.resize(SYSTEM_STATUSITEM_COUNT);
    for (int item : {STATUSITEM_HP, STATUSITEM_SP}) {
      m_vecStatusItem[item].m_nThreshold = 33;
      m_vecStatusItem[item].m_bPercent = 1;
    }
  }
  // 15
  if (v < 637) m_bLegacySummonBlock = v <= 616 ? 1 : 0;
  if (v < 669) m_bLegacyKeyInput = 1;
  if (v < 670) {
    m_nD3DColourDepth = 0;
    m_nDDColourDepth = 2;
  }
  // 16
  if (v < 672) SetIniKey(m_vecSysIniKey, 9, "English", 0);
  // 17
  if (v < 677) m_bLegacy677 = 1;
  if (v < 695) m_bLegacyMoveSpeed = 1;
  if (v < 696) m_bLegacy696 = 1;
  if (v < 697) m_bLegacySetup697 = 1;
  if (v < 721) m_bLegacyWarp721 = 1;
  if (v < 728) m_bLegacyCharge = 1;
  if (v < 733) m_bLegacy733 = 1;
  if (v < 744) m_bLegacyTrigger744 = 1;
  if (v < 749) m_bLegacyCharaJump749 = 1;
  if (v < 752) m_bLegacyCode752 = 1;
  // 18: the pause menu's back-to-map term.
  if (v < 756) InsertTerm(m_vecTerm, 22, kBackToMap);
  if (v < 757) m_bStoryPauseMap = 0;
  // 19
  if (v < 763) m_bLegacyHit763a = m_bLegacyHit763b = 1;
  if (v < 768) m_bLegacySummonChara = 1;
  if (v < 773) m_bLegacyMove773 = 1;
  if (v < 781) m_bLegacyCeilingImpact = 1;
  if (v < 782) m_bLegacyDistance = 1;
  if (v < 783) m_bLegacyMove783 = 1;
  if (v < 793) m_bLegacy793 = 1;
  if (v < 805) m_bLegacy805 = 1;
  if (v < 808) m_bLegacyContact808 = 1;
  if (v < 818) m_bLegacyContact818 = m_bLegacyFlyMode = 1;
  if (v < 819) m_bLegacyStatus819 = 1;
  if (v < 821) m_bNewGameSlot = 0;
  if (v < 822) m_bLegacyWarp822 = 1;
  if (v < 827) m_bLegacySetup827 = 1;
  if (v < 831) m_bLegacyScale831 = 1;
  if (v >= 817 && v <= 832) m_bLegacyPicture = 1;
  if (v < 837) m_bLegacy837 = 1;
  if (v < 838) m_bSpacePause = 1;
  if (v < 839) m_bLegacyContact839 = 1;
  if (v < 841) m_bLegacyImpactY841 = 1;
  // 20
  if (v < 842) SetIniKey(m_vecSysIniKey, 10, "Midi_DirectMusic", 1);
  // 21
  if (v < 845) {
    m_bLegacyPlayerJump = m_bLegacyCharaJump845 = m_bLegacyJumpSpeed = 1;
    m_bLegacy845 = v >= 656 ? 1 : 0;
  }
  if (v < 855) m_bLegacyDrawEffect = 1;
  if (v < 861) m_bLegacyTrigger861 = 1;
  if (v < 875) m_bLegacyFlowEnd = 1;
  if (v >= 822 && v <= 893) m_bLegacyWarp894 = 1;
  if (v < 895) m_bLegacyWarp895 = 1;
  if (v >= 890 && v <= 895) m_bLegacyCode896 = 1;
  if (v < 897) m_bLegacyImpactY897 = 1;
  if (v < 904) m_bLegacyPauseAnime = 1;
  if (v < 912) m_bLegacyContact912 = 1;
}

// Sample step: data\System.dat of the sample game, a short star-collecting game on the defaults.
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "SampleSounds.h"
#include "SampleStep.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "platform/SjisLiteral.h"

namespace {

bool WriteSystemData(const std::filesystem::path&) {
  // The music slots are checked against the sample's own music records, as the player does.
  if (!g_Database.LoadFiles()) {
    std::fprintf(stderr, "make-sample: the sample database does not read back\n");
    return false;
  }
  cSystemData data;
  data.m_strTitle = "ほしあつめ"_sj;
  // The title menu drawn as text on the window picture; every entry with a caption is offered.
  data.m_bTitleMenuPicture = 0;
  for (auto* menu : {&data.m_vecTitleMenu, &data.m_vecMapMenu, &data.m_vecOptionMenu})
    for (cCmd& cmd : *menu) cmd.m_bEnable = !cmd.m_strCaption.empty();
  // A new game first asks for one of the story save slots.
  data.m_bNewGameSlot = 1;
  // The options list names what each row edits (the kit's defaults are one row off) and ends
  // with the way back to the title.
  const char* const optionCaptions[] = {"パレット"_sj,         "BGM",      "SE", "ランキング登録"_sj,
                                        "ランキング登録名"_sj, "もどる"_sj};
  for (std::size_t i = 0; i < data.m_vecOptionMenu.size() && i < std::size(optionCaptions); ++i) {
    data.m_vecOptionMenu[i].m_strCaption = optionCaptions[i];
    data.m_vecOptionMenu[i].m_bEnable = 1;
  }
  // Three challenge worlds, listed with their best values.
  data.m_nStageCount = 3;
  data.m_bChallengeShowBest = 1;
  data.m_bSpacePause = 1;
  data.m_bExtendByScore = 1;
  data.m_nExtendScore = 5000;
  data.m_vecInitialLives = {3, 3, 3, 3};
  data.m_vecUnlimitedLives = {0, 0, 1, 1};
  // The world map shows the lives left and the best value of the stage under the hero.
  data.m_bMapShowLives = 1;
  data.m_bStoryShowScore = 1;
  // The status bar shows all five: the scores, the total with its icon and the stage's with its
  // label, the HP gauge with its icon and number, turning to its low colour at a quarter, the SP
  // gauge with its label, and the lives with their icon.
  const struct {
    int item, icon, cells;
    const char* label;
  } kStatusItems[] = {
      {STATUSITEM_TOTALSCORE, 1, 7, ""}, {STATUSITEM_SCORE, 0, 5, "スコア"_sj}, {STATUSITEM_HP, 1, 0, ""},
      {STATUSITEM_SP, 0, 0, "SP"},       {STATUSITEM_LIVES, 1, 2, ""},
  };
  for (const auto& shown : kStatusItems) {
    cStatusItem& item = data.m_vecStatusItem[static_cast<std::size_t>(shown.item)];
    item.m_bShow = 1;
    item.m_bIcon = shown.icon;
    item.m_nCells = shown.cells;
    item.m_strLabel = shown.label;
  }
  data.m_vecStatusItem[STATUSITEM_HP].m_nThreshold = 25;
  data.m_vecStatusItem[STATUSITEM_HP].m_bPercent = 1;
  data.m_vecStatusItem[STATUSITEM_HP].m_bShowNumber = 1;
  // The title music (record 3) on the title, the field music (record 2) on the world map.
  data.m_vecBgm = {3, 2, 0, 0};
  data.m_vecSystemSe.assign(std::begin(kSampleSystemSounds), std::end(kSampleSystemSounds));
  // A window of the desktop's depth, without the start dialog.
  data.m_vecSysIniKey[0].m_nDefault = 1;
  data.m_vecSysIniKey[1].m_nDefault = 1;

  if (!data.SaveToFile(g_PathTable[PATH_SYSTEM])) {
    std::fprintf(stderr, "make-sample: %s could not be written\n", g_PathTable[PATH_SYSTEM]);
    return false;
  }
  // Read back as the player will, so a sample the player cannot load never ships.
  cSystemData check;
  if (!check.LoadFromFile(g_PathTable[PATH_SYSTEM]) || check.m_strTitle != data.m_strTitle ||
      check.m_vecBgm != data.m_vecBgm || check.m_vecSystemSe != data.m_vecSystemSe) {
    std::fprintf(stderr, "make-sample: %s does not read back\n", g_PathTable[PATH_SYSTEM]);
    return false;
  }
  return true;
}

const SampleStepRegistrar kSystemData{200, "system data", &WriteSystemData};

}  // namespace

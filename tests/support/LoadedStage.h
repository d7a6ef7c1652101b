// Puts back what reading a stage for play fills in: the stage and its settings as read, the hero's definition, both palettes and the databases.
#pragma once

#include "data/records/CharaData.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/stage/StageData.h"

inline void ForgetLoadedStage() {
  g_StageData = cStageData();
  g_StageDataLoaded = cStageData();
  g_HeroCharaData = cCharaData();
  g_lpStagePalette = nullptr;
  g_CommonPalette = cPaletteData();
  g_Database = cDatabase();
}

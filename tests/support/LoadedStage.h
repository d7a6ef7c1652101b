// Puts back what loading a project for a stage fills in beside the play session: the common palette and the databases.
#pragma once

#include "data/records/Database.h"
#include "data/records/PaletteData.h"

// The stage read for play, its settings, hero and palette are the session's and go with it
// (PlaySessionTest).
inline void ForgetLoadedStage() {
  g_CommonPalette = cPaletteData();
  g_Database = cDatabase();
}

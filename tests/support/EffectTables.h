// The effect lists of the database and the states prepared from them, put back to a new
// database's after a test that filled them.
#pragma once

#include "data/records/Database.h"
#include "stage/objects/effects/EffectState.h"

inline void ForgetEffectTables() {
  g_Database.SetDefaults();
  g_Database.m_vecCharaEffectRev.clear();
  g_Database.m_vecScrEffectRev.clear();
  g_vecCharaEffectFwd.clear();
  g_vecCharaEffectRev.clear();
  g_vecScrEffectFwd.clear();
  g_vecScrEffectRev.clear();
}

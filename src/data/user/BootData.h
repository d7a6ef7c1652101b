// The start dialog's choice (user_data\Boot.dat): drawing mode and whether to ask again.
#pragma once

#include "data/user/SaveData.h"

// Stored with the registration of the other two-int records.
class cBootData : public cPairData {
 public:
  cBootData();

  // 1 = Direct3D, 0 = DirectDraw.
  int& DrawMode() { return m_bCleared; }
  // 1 = the start dialog is not shown.
  int& NoAsk() { return m_nBestScore; }
};

extern cBootData g_BootData;

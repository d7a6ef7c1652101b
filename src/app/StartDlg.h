// The start dialog: drawing mode and whether to ask again, remembered in Boot.dat.
#pragma once

#include <vector>

#include "data/system/SystemIni.h"
#include "shell/ui/Control.h"
#include "shell/ui/Dialog.h"

class cStartDlg : public cDialog {
 public:
  cStartDlg(int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group);
  ~cStartDlg() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<cRadioButton> m_vecRadio;
  std::vector<cCheckCtrl> m_vecCheck;
  std::vector<cPlainCtrl> m_vecPlain;
};

// Start-up's choice of back end: with a Direct3D setting of 2 or more, Boot.dat is read and,
// unless it says not to ask, the start dialog runs; the setting then becomes 1 (Direct3D) or 0
// (DirectDraw) from the choice. False when the user cancelled: start-up ends without a message.
bool ChooseDrawingMode(SYSTEMINIDATA& settings);

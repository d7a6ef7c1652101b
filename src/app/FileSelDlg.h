// The file-selection dialog: an invisible host that runs the open or save dialog of one mode.
#pragma once

#include <string>

#include "shell/ui/Dialog.h"

enum : int {
  FILESEL_OPENSTAGE = 0,  // a stage or replay file to play
  FILESEL_OPENREPLAY = 1,
  FILESEL_SAVEREPLAY = 2,  // the result string holds the proposed name on entry
};

class cFileSelDlg : public cDialog {
 public:
  cFileSelDlg(int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group, std::string* result, int mode);
  ~cFileSelDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  std::string* m_lpResult;
  int m_nMode;
};

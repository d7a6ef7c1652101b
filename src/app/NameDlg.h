// The ranking-name dialog: up to three characters, double-byte ones counting once.
#pragma once

#include <string>
#include <vector>

#include "shell/ui/Control.h"
#include "shell/ui/Dialog.h"

class cNameDlg : public cDialog {
 public:
  cNameDlg(int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group);
  ~cNameDlg() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The string the dialog edits: null when nothing is bound (the field starts empty and OK
  // stores nothing).
  static std::string* BoundName();

 private:
  struct EditEntry {
    cEdit edit;
    EditParams params;
  };
  std::vector<EditEntry> m_vecEdit;  // at most one
};

// The ranking-name dialog: up to three characters, double-byte ones counting once.
#pragma once

#include <string>
#include <vector>

#include "shell/ui/Control.h"
#include "shell/ui/Dialog.h"

class cPlaySession;

// The session tells which name it edits: the options' fixed one, or the results' of its stage.
class cNameDlg : public cDialog {
 public:
  cNameDlg(cPlaySession& session, int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group);
  ~cNameDlg() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The string the dialog edits: null when nothing is bound (the field starts empty and OK
  // stores nothing).
  std::string* BoundName() const;

 private:
  struct EditEntry {
    cEdit edit;
    EditParams params;
  };
  cPlaySession& m_Session;
  std::vector<EditEntry> m_vecEdit;  // at most one
};

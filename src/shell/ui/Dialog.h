// The dialog class of the window library: runs a dialog resource modally with bound controls.
#pragma once

#include <vector>

#include "platform/window/Message.h"
#include "shell/ui/Hook.h"
#include "shell/ui/Window.h"

class cControl;

// Ids every dialog of this program answers: confirm and cancel.
constexpr int IDC_DLG_OK = 1000;
constexpr int IDC_DLG_CANCEL = 1001;

// DoModal flag: the dialog's group is disabled while it runs.
constexpr int DLGMODAL_DISABLEGROUP = 4;

class cDialog : public cWindow {
 public:
  cDialog() = default;
  ~cDialog() override;

  void Init(int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group);
  // Runs the dialog (resource of the template id) and answers its result; 0 at once when its
  // window exists already or the resource is missing.
  LRESULT DoModal(int flags);
  void EndDialog(LRESULT result);
  void ToControls();
  void FromControls();
  bool IsTransferring() const { return m_bTransferring; }

  // Routes an item's notification to the first control of its id that takes that code.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  void UpdateControls() override;
  // The dialog's procedure: ends with 0 on the close box.
  LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);

  LRESULT Result() const { return m_nResult; }

 protected:
  // Binding order is list order: ToControls and FromControls walk it.
  void AddControl(cControl* control) { m_vecControl.push_back(control); }

  // Each dialog class's static procedure, which serves its one current object.
  template <class T>
  struct Thunk {
    static inline T* s_lpCurrent = nullptr;
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
      return s_lpCurrent ? s_lpCurrent->WndProc(hwnd, msg, wParam, lParam) : 0;
    }
    static void Attach(T* dialog) {
      s_lpCurrent = dialog;
      dialog->m_lpfnDlgProc = Proc;
    }
    // A message after the object has gone must not reach it.
    static void Detach(T* dialog) {
      if (s_lpCurrent == dialog) s_lpCurrent = nullptr;
    }
  };

  plat::WNDPROC m_lpfnDlgProc = nullptr;

 private:
  std::vector<cControl*> m_vecControl;
  int m_bTransferring = 0;
  cHook m_Hook;
  LRESULT m_nResult = 0;
};

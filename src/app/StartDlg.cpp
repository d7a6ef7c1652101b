// The start dialog and start-up's drawing-mode choice.
#include "app/StartDlg.h"

#include <memory>
#include <new>

#include "data/paths/ProjectPaths.h"
#include "data/system/SystemData.h"
#include "data/user/BootData.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/ui/DialogResource.h"
#include "shell/ui/DlgItemString.h"
#include "shell/ui/MesBox.h"

namespace {
// Asks for the drawing mode at start-up and remembers the answer. ChooseDrawingMode loads
// g_BootData and opens the dialog unless the data says not to ask. The dialog's controls are bound
// straight to g_BootData, so ToControls shows the loaded values and OK stores the new ones there
// before saving. The choice then reaches the rest of start-up through settings.Direct3D.
constexpr int kIdGroup = 1006;
constexpr int kIdDirect3D = 1002;
constexpr int kIdDirectDraw = 1003;
constexpr int kIdNoAsk = 1004;
constexpr int kIdNote = 1005;
// Centres the 374 x 272 pixel dialog on the 640 x 480 window.
constexpr int kStartDlgX = 320 - 187, kStartDlgY = 240 - 136;
}  // namespace

cStartDlg::cStartDlg(int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group) {
  Thunk<cStartDlg>::Attach(this);
  Init(templateId, parent, dialogFlag, group);
  InitGeometry(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, nullptr, 0);
  int x = 0, y = 0;
  if (parent) parent->GetWindowPos(x, y);
  // The offsets are 133 and 104; without a parent they count from 0, 0.
  x += kStartDlgX;
  y += kStartDlgY;
  SetRequestedPos(x, y);
  // The sum is cut to whole pixels: a dialog at 133, 104 puts the cursor at 314, 302.
  plat::SetCursorPos(static_cast<int>(x + 181.9), static_cast<int>(y + 198.9));
  // Both buttons share one value, 1 for Direct3D and 0 for DirectDraw, which ChooseDrawingMode
  // reads back.
  m_vecRadio.emplace_back(kIdDirect3D, &g_BootData.DrawMode(), 1);
  m_vecRadio.emplace_back(kIdDirectDraw, &g_BootData.DrawMode(), 0);
  m_vecCheck.emplace_back(kIdNoAsk, &g_BootData.NoAsk());
  m_vecPlain.emplace_back(kIdNote);
}

cStartDlg::~cStartDlg() { Thunk<cStartDlg>::Detach(this); }

void cStartDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  plat::SetWindowText(m_hWnd, g_SystemData.m_strTitle);
  // Controls are registered by address, so none of the three vectors may grow from here on.
  for (cRadioButton& radio : m_vecRadio) {
    radio.Bind(this, radio.Id());
    AddControl(&radio);
  }
  for (cCheckCtrl& check : m_vecCheck) {
    check.Bind(this, check.Id());
    AddControl(&check);
  }
  for (cPlainCtrl& plain : m_vecPlain) {
    plain.Bind(this, plain.Id());
    AddControl(&plain);
  }
  ToControls();
  if (g_SystemIni.English) {
    SetDlgItemString(m_hWnd, kIdGroup, "Drawing mode");
    SetDlgItemString(m_hWnd, IDC_DLG_OK, "Start");
    SetDlgItemString(m_hWnd, IDC_DLG_CANCEL, "Cancel");
    if (cPlainCtrl* note = FindControl(m_vecPlain, kIdNote))
      note->SetText("Configure the detail settings at \"System.ini\".");
    if (cCheckCtrl* noAsk = FindControl(m_vecCheck, kIdNoAsk)) noAsk->SetText("Do not ask this dialog again");
  }
  m_bInitialized = 1;
}

void cStartDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  switch (wParam & 0xFFFF) {
    case IDC_DLG_OK:
      // Must precede the save, which writes g_BootData and not the controls.
      FromControls();
      // A choice that cannot be saved still applies to this run.
      g_BootData.SaveToFile(g_PathTable[PATH_BOOT]);
      EndDialog(1);
      break;
    case IDC_DLG_CANCEL: EndDialog(0); break;
  }
}

bool ChooseDrawingMode(SYSTEMINIDATA& settings) {
  // 0 and 1 are settled choices: neither the file nor the dialog is consulted.
  if (settings.Direct3D < 2) return true;
  // A missing, damaged or newer file leaves the defaults: Direct3D, and ask.
  g_BootData.LoadFromFile(g_PathTable[PATH_BOOT]);
  if (!g_BootData.NoAsk()) {
    std::unique_ptr<cStartDlg> dialog(new (std::nothrow) cStartDlg(IDD_START, &g_MainWindow, 1, &g_WindowGroup));
    if (!dialog) {
      OutOfMemoryBox();
      return false;
    }
    if (!dialog->DoModal(0)) {
      // Set for a cancel but not for the memory failure above, though both return false.
      g_bStartDeclined = 1;
      return false;
    }
  }
  settings.Direct3D = g_BootData.DrawMode() == 1 ? 1 : 0;
  return true;
}

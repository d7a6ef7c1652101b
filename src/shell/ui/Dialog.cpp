// Modal dialogs: running a resource, binding and routing controls, the hook and the result.
#include "shell/ui/Dialog.h"

#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "shell/ui/Control.h"
#include "shell/ui/DialogResource.h"
#include "shell/ui/MesBox.h"
#include "shell/ui/WindowStyle.h"

namespace {
constexpr const auto& kHookFailed = "KeyboardHookに失敗!"_sj;

WORD LowWord(WPARAM w) { return static_cast<WORD>(w & 0xFFFF); }
WORD HighWord(WPARAM w) { return static_cast<WORD>((w >> 16) & 0xFFFF); }

// Which notification of an item a control of each type takes.
enum class Route { None, Change, KillFocus };
// A code means something only together with the type: 1 is a change for types 7 and 8 but nothing
// for an edit. Plain items, check boxes and radio buttons get None for every code, so OnCommand
// calls neither handler on them.
Route RouteOf(int type, WORD code) {
  switch (type) {
    case CTRL_EDIT_2:
    case CTRL_EDIT:
      if (code == EN_UPDATE) return Route::Change;
      if (code == EN_KILLFOCUS) return Route::KillFocus;
      break;
    case CTRL_TYPE_7:
      if (code == 1) return Route::Change;
      break;
    case CTRL_TYPE_8:
      if (code == 1) return Route::Change;
      if (code == 5) return Route::KillFocus;
      break;
  }
  return Route::None;
}

DWORD StyleOf(const plat::DlgTemplate& dialogTemplate) {
  DWORD style = WS_POPUP;
  if (dialogTemplate.visible) style |= WS_VISIBLE;
  if (dialogTemplate.hasCaption) style |= WS_CAPTION;
  return style;
}
}  // namespace

cDialog::~cDialog() = default;

// Makes no window; DoModal does. The procedure DoModal passes on is not set here either:
// Thunk::Attach stores it, and must have run before.
void cDialog::Init(int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group) {
  m_bDialog = dialogFlag;
  m_bInitialized = 0;
  m_bTransferring = 0;
  InitInstance(templateId, parent ? parent->m_hWnd : nullptr, group);
}

LRESULT cDialog::DoModal(int flags) {
  if (m_hWnd) return 0;
  const plat::DlgTemplate* dialogTemplate = FindDialogTemplate(m_nTemplateId);
  if (!dialogTemplate) {
    ReportPrintf("dialog resource %d missing", m_nTemplateId);
    return 0;
  }
  // With no window yet this only clears the result and the control list left by an earlier run.
  EndDialog(0);
  // Noted before the dialog runs, because OnInitDialog installs the hook. A dialog opened from
  // another one finds it installed and leaves it for the outer one; only the dialog that found
  // none unhooks at the end.
  const bool hooked = cHook::IsInstalled();
  if (m_lpGroup && (flags & DLGMODAL_DISABLEGROUP)) m_lpGroup->EnableAll(false);
  m_dwStyle = StyleOf(*dialogTemplate);
  const LRESULT result = plat::DialogBoxParam(*dialogTemplate, m_hParent, m_lpfnDlgProc, 0);
  // Emptied so that the next DoModal does not take the window for a running one and return 0.
  m_hWnd = nullptr;
  m_Hook.Release();
  if (m_lpGroup && (flags & DLGMODAL_DISABLEGROUP)) m_lpGroup->EnableAll(true);
  if (!hooked) cHook::UnhookKeyboard();
  return result;
}

// The list is emptied even when there is a window to end, so values must be read with FromControls
// before this call; afterwards it walks nothing. The controls themselves are not deleted: the list
// does not own them.
void cDialog::EndDialog(LRESULT result) {
  m_nResult = result;
  m_vecControl.clear();
  if (m_hWnd) plat::EndDialog(m_hWnd, result);
}

void cDialog::ToControls() {
  m_bTransferring = 1;
  for (cControl* control : m_vecControl) control->ToControl();
  m_bTransferring = 0;
}

void cDialog::FromControls() {
  for (cControl* control : m_vecControl) control->FromControl();
}

// The item id is in the low word and the notification in the high one: 0x040003EB is id 1003 with
// EN_UPDATE (0x0400). A control with the right id that does not take the code is passed over, and
// the search goes on to the next with that id.
void cDialog::OnCommand(WPARAM wParam, LPARAM) {
  const WORD id = LowWord(wParam);
  const WORD code = HighWord(wParam);
  // A control may end the dialog, which empties the list: walk a copy.
  const std::vector<cControl*> controls = m_vecControl;
  for (cControl* control : controls) {
    if (control->Id() != id) continue;
    const Route route = RouteOf(control->Type(), code);
    if (route == Route::None) continue;
    if (route == Route::Change)
      control->OnChange();
    else
      control->OnKillFocus();
    break;
  }
  // Runs after every command, whichever item sent it. The copy still holds the pointers after a
  // handler has ended the dialog, so the control objects must outlive this call.
  for (cControl* control : controls) {
    if (control->Type() != CTRL_TYPE_8) continue;
    plat::SendItemMessage(control->Window(), WM_SETREDRAW, 0, 0);
    control->AfterCommand();
  }
}

void cDialog::UpdateControls() {
  for (cControl* control : m_vecControl)
    if (control->Type() == CTRL_TYPE_8) control->Update();
}

int cDialog::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const int result = cWindow::OnMessage(hwnd, msg, wParam, lParam);
  // Copied after the base class has had the message, and walked instead of the member because a
  // handler may empty the list. What a control answers only stops the walk; the returned value is
  // the base class's.
  const std::vector<cControl*> controls = m_vecControl;
  switch (msg) {
    case WM_NOTIFY:
      for (cControl* control : controls)
        if (control->OnNotify(wParam, lParam)) break;
      break;
    case WM_KEYDOWN:
      for (cControl* control : controls) control->OnKeyDown(static_cast<int>(wParam), lParam, cHook::IsCtrlHeld());
      break;
    case WM_INITDIALOG: OnInitDialog(wParam, lParam); break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      for (cControl* control : controls)
        if (control->OnScroll(wParam, lParam)) break;
      break;
    // Sent back to the same window as an ordinary key press, so hooked keys reach the controls
    // through the WM_KEYDOWN case above.
    case WMU_HOOKKEY: plat::SendMessage(hwnd, WM_KEYDOWN, wParam, lParam); break;
  }
  return result;
}

LRESULT cDialog::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const int handled = OnMessage(hwnd, msg, wParam, lParam);
  if (msg == WM_DESTROY) return 1;
  if (msg == WM_CLOSE) {
    EndDialog(0);
    return 1;
  }
  return handled ? 1 : 0;
}

// Empties the control list first, so a derived dialog must call this before it adds its own
// controls.
void cDialog::OnInitDialog(WPARAM, LPARAM) {
  m_vecControl.clear();
  RefreshGeometry();
  PlaceInitially();
  if (!m_Hook.KeyboardHook(m_hWnd, 0)) ErrorBox(kHookFailed);
  UpdateMouse(0, 7);
  // Makes both mouse states equal, so the first comparison finds no change.
  m_PrevMouse = m_Mouse;
  if (m_nReqClientW || m_nReqClientH) SetClientSize(m_nReqClientW, m_nReqClientH);
}

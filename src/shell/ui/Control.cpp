// Binding dialog items to values: check boxes, radio buttons, plain items and the missing-id report.
#include "shell/ui/Control.h"

#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/ui/Dialog.h"
#include "shell/ui/MesBox.h"

namespace {
constexpr const auto& kMissingControl = "コントロールID 【%u】 が見つかりません！"_sj;
}  // namespace

// Looks the item up in the dialog's window as it is now, so the dialog must already have its
// window. Joining the dialog's list is a separate step, AddControl.
void cControl::Bind(cDialog* dialog, int id) {
  m_lpDialog = dialog;
  m_hDialog = dialog ? dialog->m_hWnd : nullptr;
  m_nId = id;
  m_hWnd = plat::GetDlgItem(m_hDialog, id);
}

void cControl::SetText(const char* text) { plat::SetWindowText(m_hWnd, text ? text : ""); }

void cCheckCtrl::ToControl() { plat::SendItemMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(*m_lpValue), 0); }

// Setting an item can itself raise a notification. While ToControls runs, such a read is dropped,
// so a half-shown dialog cannot overwrite the values.
void cCheckCtrl::FromControl() {
  if (m_lpDialog && m_lpDialog->IsTransferring()) return;
  *m_lpValue = static_cast<int>(plat::SendItemMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void cRadioButton::ToControl() {
  plat::SendItemMessage(m_hWnd, BM_SETCHECK, *m_lpValue == m_nValue ? BST_CHECKED : BST_UNCHECKED, 0);
}

void cRadioButton::FromControl() {
  if (m_lpDialog && m_lpDialog->IsTransferring()) return;
  // With buttons for 0 and 1 on one int and the second checked, the first writes nothing and the
  // second stores 1.
  if (plat::SendItemMessage(m_hWnd, BM_GETCHECK, 0, 0)) *m_lpValue = m_nValue;
}

void ReportMissingControl(int id) {
  DebugBoxF(kMissingControl, static_cast<unsigned>(id));
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

// The edit control: a bound string shown, filtered as it is typed, and read back on confirming.
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "shell/ui/Control.h"
#include "shell/ui/Dialog.h"
#include "shell/ui/DlgItemString.h"
#include "shell/ui/EditFilter.h"

namespace {
// A change of the control's text is read back, passed through FilterEditText with the text
// accepted before it, and written out again with the adjusted selection. m_strPrev carries the
// accepted text from one change to the next; Bind seeds it from the bound string and runs the
// first pass itself. OnChange never touches the bound string, which takes the control's text in
// FromControl.
constexpr int kDefaultMaxChars = 4096;
constexpr int kDefaultMaxLineChars = 1024;
constexpr int kDefaultMaxLines = 32;
}  // namespace

void EditParams::SetText(int id, std::string* string, int n, int doubleByte) {
  nId = id;
  lpString = string;
  nMaxChars = n + 1;
  // A zero here becomes kDefaultMaxLineChars in Bind; a single-byte field is then held to n bytes
  // by ReadSize.
  nMaxLineChars = doubleByte ? n : 0;
  nMaxLines = 1;
  bDoubleByte = doubleByte;
}

void cEdit::Bind(cDialog* dialog, const EditParams& params) {
  cControl::Bind(dialog, params.nId);
  m_lpString = params.lpString;
  m_nMaxChars = params.nMaxChars ? params.nMaxChars : kDefaultMaxChars;
  m_nMaxLineChars = params.nMaxLineChars ? params.nMaxLineChars : kDefaultMaxLineChars;
  m_nMaxLines = params.nMaxLines ? params.nMaxLines : kDefaultMaxLines;
  m_bDoubleByte = params.bDoubleByte;
  m_strPrev = m_lpString ? *m_lpString : std::string();
  SetDlgItemString(m_hDialog, m_nId, m_strPrev);
  m_bBinding = 1;
  OnChange();
  m_bBinding = 0;
}

// Characters may take two bytes, so the size doubles: SetText with n = 10 stores 11, this gives 2
// * 11 - 1 = 21, and GetDlgItemString keeps at most 20 bytes, ten double-byte characters.
int cEdit::ReadSize() const { return m_bDoubleByte ? 2 * m_nMaxChars - 1 : m_nMaxChars; }

void cEdit::ToControl() { SetDlgItemString(m_hDialog, m_nId, m_lpString ? *m_lpString : std::string()); }

void cEdit::FromControl() {
  if (!m_lpString || (m_lpDialog && m_lpDialog->IsTransferring())) return;
  GetDlgItemString(m_hDialog, m_nId, *m_lpString, ReadSize());
}

void cEdit::OnChange() {
  // Writing the filtered text back raises EN_UPDATE again.
  if (m_bFiltering) return;
  m_bFiltering = 1;
  std::string text;
  GetDlgItemString(m_hDialog, m_nId, text, ReadSize());
  // The start is in the low word and the end in the high word.
  const LRESULT sel = plat::SendItemMessage(m_hWnd, EM_GETSEL, 0, 0);
  m_nSelStart = static_cast<int>(sel & 0xFFFF);
  m_nSelEnd = static_cast<int>((sel >> 16) & 0xFFFF);
  int start = m_nSelStart, end = m_nSelEnd;
  FilterEditText(text, start, end, m_strPrev, EditLimits{m_nMaxLineChars, m_nMaxLines, m_bDoubleByte}, m_bBinding,
                 plat::GetDialogKeyState(plat::VK_BACK) < 0);
  SetDlgItemString(m_hDialog, m_nId, text);
  if (!m_bBinding) plat::SendItemMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), end);
  m_strPrev = text;
  m_bFiltering = 0;
}

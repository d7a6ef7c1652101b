// The ranking-name dialog over the options' ranking name.
#include "app/NameDlg.h"

#include "data/PlaySession.h"
#include "data/system/SystemIni.h"
#include "data/user/OptionData.h"
#include "platform/dialogs/Dialog.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/ui/DlgItemString.h"
#include "stage/Stage.h"

namespace {
// Edits a ranking name through a single bound edit field. BoundName picks the string from the
// session's state, the constructor records it with the field's parameters, OnInitDialog binds and
// fills the field, and OK reads it back before the dialog ends. When there is no string to edit,
// m_vecEdit stays empty and the later steps skip the field.
constexpr int kTitleSelOptions = 5;
constexpr int kIdEdit = 1003;
constexpr int kIdLabel = 1007;
constexpr int kNameChars = 3;
constexpr int kNameDlgX = 240, kNameDlgY = 220;
constexpr LPARAM kSelectAll = 0x7FFFFFFF;
}  // namespace

std::string* cNameDlg::BoundName() const {
  // The options name the fixed ranking name; a stage's ranking entry, the name of its results.
  if (m_Session.m_nTitleSel == kTitleSelOptions) return &g_OptionData.m_strRankingName;
  cScene* play = g_SceneManager.GetScene(SCENE_PLAY);
  // Null without a play scene, and null again when that scene has no stage.
  cStage* stage = play ? play->Stage() : nullptr;
  return stage ? &stage->Outcome().m_strRankName : nullptr;
}

cNameDlg::cNameDlg(cPlaySession& session, int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group)
    : m_Session(session) {
  Thunk<cNameDlg>::Attach(this);
  Init(templateId, parent, dialogFlag, group);
  InitGeometry(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, nullptr, 0);
  int x = kNameDlgX, y = kNameDlgY;
  // In a window the offsets count from the parent: one at 100, 50 puts the dialog at 340, 270.
  if (g_bWindowMode && parent) {
    int px = 0, py = 0;
    parent->GetWindowPos(px, py);
    x += px;
    y += py;
  }
  SetRequestedPos(x, y);
  plat::SetCursorPos(x + 80, y + 65);
  if (std::string* name = BoundName()) {
    EditEntry& entry = m_vecEdit.emplace_back();
    entry.params.SetText(kIdEdit, name, kNameChars, 1);
  }
}

cNameDlg::~cNameDlg() { Thunk<cNameDlg>::Detach(this); }

void cNameDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  if (!m_vecEdit.empty()) {
    EditEntry& entry = m_vecEdit.front();
    entry.edit.Bind(this, entry.params);
    // The control is registered by address, so m_vecEdit must not grow after this.
    AddControl(&entry.edit);
    ToControls();
    plat::SetFocus(entry.edit.Window());
    // Comes after ToControls, so that the selection covers the name just filled in and typing
    // replaces it.
    plat::SendItemMessage(entry.edit.Window(), EM_SETSEL, 0, kSelectAll);
  }
  if (g_SystemIni.English) SetDlgItemString(m_hWnd, kIdLabel, "     Name");
  m_bInitialized = 1;
}

void cNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  switch (wParam & 0xFFFF) {
    case IDC_DLG_OK:
      // Cancel skips this step, which leaves the bound name as it was.
      FromControls();
      EndDialog(1);
      break;
    case IDC_DLG_CANCEL: EndDialog(0); break;
  }
}

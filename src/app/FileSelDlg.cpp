// The file-selection dialog's three modes: titles, folders and filters.
#include "app/FileSelDlg.h"

#include "data/system/SystemIni.h"
#include "gfx/FileDialog.h"
#include "platform/SjisLiteral.h"

namespace {
// Runs one system file dialog from inside a modal host dialog. The constructor only keeps the
// result string and the mode; the work is done in OnInitDialog, which turns the mode's row of
// kModes into dialog parameters, opens the save or open dialog and ends the host with its answer.
// The chosen name travels through the caller's string, which must outlive the dialog.
struct FileSelMode {
  const char* titleEnglish;
  const char* title;
  const char* folder;
  const char* filterName;
  const char* filterPatterns;
  const char* defExt;
  bool save;
  // Replays are the player's own files: kept wherever the player chooses.
  bool anywhere;
};

// The extension of the replay files this data version writes.
#define REPLAY_EXT "rpl4_912"

// Indexed by the FILESEL_ values, so the rows must stay in that enum's order.
constexpr FileSelMode kModes[] = {
    {"load stage file", "ステージファイルの読み込み"_sj, "data\\stg4\\", "StageFile ( *.stg4_*;*.rpl4_* )",
     "*.stg4_*;*.rpl4_*", "stg4_*;rpl4_*", false, false},
    {"load replay file", "リプレイファイルの読み込み"_sj, "user_data\\rpl4", "ReplayFile ( *.rpl4_* )", "*.rpl4_*",
     "rpl4_*", false, true},
    {"save replay file", "リプレイファイルの保存"_sj, "user_data\\rpl4\\", "ReplayFile ( *." REPLAY_EXT " )",
     "*." REPLAY_EXT, REPLAY_EXT, true, true},
};

#undef REPLAY_EXT
}  // namespace

cFileSelDlg::cFileSelDlg(int templateId, cWindow* parent, int dialogFlag, cWindowGroup* group, std::string* result,
                         int mode)
    : m_lpResult(result), m_nMode(mode) {
  Thunk<cFileSelDlg>::Attach(this);
  Init(templateId, parent, dialogFlag, group);
  InitGeometry(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, nullptr, 0);
}

cFileSelDlg::~cFileSelDlg() { Thunk<cFileSelDlg>::Detach(this); }

void cFileSelDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  ToControls();
  // A mode outside the table would read past it.
  if (m_nMode < 0 || m_nMode >= static_cast<int>(std::size(kModes)) || !m_lpResult) {
    // RunFileDialog accepts only 1, so 0 reads there like a cancelled choice.
    EndDialog(0);
    m_bInitialized = 1;
    return;
  }
  const FileSelMode& mode = kModes[m_nMode];
  FileDialogParams params;
  params.title = g_SystemIni.English ? mode.titleEnglish : mode.title;
  params.folder = mode.folder;
  params.filterName = mode.filterName;
  params.filterPatterns = mode.filterPatterns;
  params.defExt = mode.defExt;
  params.anywhere = mode.anywhere;
  // RunFileDialog has cleared the string for an open; for a save it already holds the proposed
  // name.
  const int chosen =
      mode.save ? SaveFileDialog(m_hWnd, *m_lpResult, params, 1) : OpenFileDialog(m_hWnd, *m_lpResult, params);
  EndDialog(chosen);
  m_bInitialized = 1;
}

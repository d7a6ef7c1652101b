// The main window's requests carried out: the ranking-name and file dialogs, opening a stage or a
// replay, saving a replay, stopping the music at the close and the placement file.
#include "app/MainWindowServices.h"

#include "app/FileSelDlg.h"
#include "app/NameDlg.h"
#include "data/PlaySession.h"
#include "data/paths/ProjectPaths.h"
#include "data/stage/StageData.h"
#include "data/system/SystemIni.h"
#include "data/user/Replay.h"
#include "data/user/ReplayFileName.h"
#include "data/user/SaveData.h"
#include "data/user/WindowData.h"
#include "gfx/device/Device.h"
#include "gfx/device/DialogMode.h"
#include "platform/SjisLiteral.h"
#include "scene/SceneManager.h"
#include "scene/play/StageStart.h"
#include "shell/Report.h"
#include "shell/ui/DialogResource.h"
#include "sound/BgmRequest.h"
#include "sound/PlaySe.h"

namespace {
constexpr const auto& kReplayNotSaved = "%s を保存できませんでした！"_sj;
}  // namespace

void cAppWindowServices::SetDialogMode(int on) { DDSetDialogMode(on); }

void cAppWindowServices::RunNameDialog() { cNameDlg(m_Session, IDD_NAME, &g_MainWindow, 1, &g_WindowGroup).DoModal(0); }

bool cAppWindowServices::RunFileDialog(UINT request, WPARAM, std::string& name) {
  name.clear();
  if (request == WMU_SAVEREPLAY) {
    // Every numbered name of this minute taken: nothing is overwritten.
    // Named for the stage of the play, whichever way it was chosen: map, list or file.
    if (!MakeReplayFileName(name, m_Session.m_PlayData)) PlaySystemSe(SE_BUZZER);
    // No stage has been played: there is nothing a replay could be saved for.
    if (name.empty()) return false;
  }
  const int mode = static_cast<int>(request - WMU_OPENSTAGE);
  return cFileSelDlg(IDD_FILESEL, &g_MainWindow, 1, &g_WindowGroup, &name, mode).DoModal(0) == 1;
}

bool cAppWindowServices::ActOnFile(UINT request, WPARAM wParam, const std::string& name) {
  switch (request) {
    case WMU_OPENSTAGE: return StartStageFile(m_Session, name, 0) != 0;
    case WMU_OPENREPLAY:
      if (!m_Session.LoadReplayFile(name.c_str())) return false;
      m_Session.m_strStageFile = name;
      return true;
    case WMU_SAVEREPLAY: {
      const bool saved =
          wParam == 0 ? m_Session.m_Replay.SaveFile(name.c_str(), m_Session.m_StageData, m_Session.m_StageDataLoaded,
                                                    m_Session.m_PlayDataStageStart) != 0
                      : m_Session.m_Replay2.SaveFile(name.c_str(), m_Session.m_StageData, m_Session.m_StageDataLoaded,
                                                     m_Session.m_PlayDataPrev) != 0;
      if (!saved) ReportError(kReplayNotSaved, name.c_str());
      return saved;
    }
  }
  return false;
}

void cAppWindowServices::StopMusic() { ::StopMusic(); }

bool cAppWindowServices::IsDirect3D() { return lpDTCon != nullptr; }

bool cAppWindowServices::IsTitleScene() { return cSceneManager::m_nScene == SCENE_TITLE; }

int cAppWindowServices::EnglishSetting() { return g_SystemIni.English; }

int cAppWindowServices::WindowModeSetting() { return g_SystemIni.WindowMode; }

void cAppWindowServices::SaveWindowPlacement(int x, int y, int width, int height, int maximised) {
  g_WindowData.Set(x, y, width, height, maximised);
  // A placement that cannot be saved only costs the next start its place.
  g_WindowData.SaveToFile(g_PathTable[PATH_WINDOW]);
}

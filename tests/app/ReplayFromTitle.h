// A fresh player's way to a replay: the title's replay entry, the open dialog answered with a file.
#pragma once

#include <filesystem>
#include <string>

#include "data/system/SystemData.h"
#include "platform/dialogs/Dialog.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/TitleMenu.h"

namespace replayroute {

inline cTitleScene* Title() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }
inline cStageScene* Play() { return dynamic_cast<cStageScene*>(g_SceneManager.GetScene(SCENE_PLAY)); }

// From the start of `run`: the title's replay entry (switched on) decided, its open dialog
// answered with the file (relative to the game folder, or absolute). False when the title
// offers no replay entry.
inline bool ChooseReplayAtTheTitle(GameRun& run, const std::string& file) {
  g_SystemData.m_vecTitleMenu[TITLE_REPLAY].m_bEnable = 1;
  plat::QueueFileDialogScript([file](const plat::FileDialogRequest&, std::string& path) {
    path = std::filesystem::absolute(file).string();
    return true;
  });
  return ChooseTitleEntry(run, TITLE_REPLAY);
}

// As ChooseReplayAtTheTitle, then frames until the replay's stage is in main play. False when it
// never gets there.
inline bool OpenReplayFromTheTitle(GameRun& run, const std::string& file) {
  return ChooseReplayAtTheTitle(run, file) &&
         run.RunUntil([] { return Play() && Play()->m_nPhase == PLAYPHASE_PLAY; }, 600) &&
         GameSession().m_nTitleSel == TITLE_REPLAY;
}

}  // namespace replayroute

// A fresh player's way to a replay: the title's replay entry, the open dialog answered with a file.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include <SDL_scancode.h>

#include "data/SystemData.h"
#include "platform/Dialog.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "support/GameRun.h"

namespace replayroute {

inline cTitleScene* Title() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }
inline cStageScene* Play() { return dynamic_cast<cStageScene*>(g_SceneManager.GetScene(SCENE_PLAY)); }

// From the start of `run`: the title's replay entry (switched on) decided, its open dialog
// answered with the file (relative to the game folder, or absolute). False when the title
// offers no replay entry.
inline bool ChooseReplayAtTheTitle(GameRun& run, const std::string& file) {
  g_SystemData.m_vecTitleMenu[TITLE_REPLAY].m_bEnable = 1;
  if (!run.RunUntil([] { return Title() && Title()->m_nPhase == 1; })) return false;
  plat::QueueFileDialogScript([file](const plat::FileDialogRequest&, std::string& path) {
    path = std::filesystem::absolute(file).string();
    return true;
  });
  const cTitleScene* title = Title();
  const int* end = title->m_anEntry + title->m_nEntryCount;
  const int row = static_cast<int>(std::find(title->m_anEntry, end, TITLE_REPLAY) - title->m_anEntry);
  if (row >= title->m_nEntryCount) return false;
  for (int guard = 0; g_MenuCursor.Cur().nRow != row && guard < TITLE_ENTRY_COUNT; ++guard) run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(SDL_SCANCODE_Z);
  return true;
}

// As ChooseReplayAtTheTitle, then frames until the replay's stage is in main play. False when it
// never gets there.
inline bool OpenReplayFromTheTitle(GameRun& run, const std::string& file) {
  return ChooseReplayAtTheTitle(run, file) &&
         run.RunUntil([] { return Play() && Play()->m_nPhase == PLAYPHASE_PLAY; }, 600) &&
         cSceneManager::m_nTitleSel == TITLE_REPLAY;
}

}  // namespace replayroute

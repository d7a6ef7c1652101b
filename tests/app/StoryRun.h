// A story played with keys in a whole run of the game: a new game to the world map, a stage
// started from the map's question, and a play cleared back to the map.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "data/system/SystemData.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/WorldMapScene.h"
#include "scene/play/StageScene.h"
#include "shell/WorkerThreads.h"
#include "stage/Stage.h"
#include "support/GameRun.h"
#include "support/TitleMenu.h"

namespace storyrun {

constexpr int kMapPhase = 1, kQuestionPhase = 2, kFadeOutPhase = 3;

inline cWorldMapScene* MapNow() { return dynamic_cast<cWorldMapScene*>(g_SceneManager.GetScene(SCENE_WORLDMAP)); }
inline cStageScene* PlayNow() { return dynamic_cast<cStageScene*>(g_SceneManager.GetScene(SCENE_PLAY)); }
inline bool MapTakesKeys() { return MapNow() && MapNow()->m_nPhase == kMapPhase; }
inline bool PlayRuns() { return PlayNow() && PlayNow()->m_nPhase == PLAYPHASE_PLAY; }

// From the title: new game (in slot 01 when the game asks for a slot), frames until the map
// takes keys.
inline void NewGameToMap(GameRun& run) {
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(ChooseTitleEntry(run, TITLE_NEW_GAME)) << run.Log();
  if (g_SystemData.m_bNewGameSlot) run.Tap(SDL_SCANCODE_Z);  // slot 01
  ASSERT_TRUE(run.RunUntil(MapTakesKeys)) << run.Log();
}

// The stage under the hero played: the map's question (asked by button 1 unless it is asked
// already) answered "ステージに挑む", then frames until the stage is in main play, each message
// that holds play at its start answered with button 1.
inline void PlayStageHere(GameRun& run) {
  ASSERT_NE(MapNow(), nullptr);
  if (MapNow()->m_nPhase == kMapPhase) run.Tap(SDL_SCANCODE_Z);
  ASSERT_EQ(MapNow()->m_nPhase, kQuestionPhase);
  run.Tap(SDL_SCANCODE_UP);
  run.Tap(SDL_SCANCODE_Z);
  for (int frame = 0; !PlayRuns(); ++frame) {
    ASSERT_LT(frame, 900) << run.Log();
    if (thWaitDraw.Handle())
      run.Tap(SDL_SCANCODE_Z);
    else
      run.Frames(1);
  }
}

// A play cleared as soon as it runs, then the result passed with button 1 and frames until the
// map takes keys.
inline void ClearThePlay(GameRun& run) {
  ASSERT_TRUE(run.RunUntil(PlayRuns)) << run.Log();
  PlayNow()->m_Stage.Outcome().m_nStageEnd = STAGEEND_CLEAR;
  // The result waits for button 1; no key is held once the map is back.
  for (int i = 0; i < 400 && PlayNow(); ++i) run.Tap(SDL_SCANCODE_Z);
  ASSERT_TRUE(run.RunUntil(MapTakesKeys)) << run.Log();
}

}  // namespace storyrun

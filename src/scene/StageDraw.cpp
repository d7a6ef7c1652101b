// The stage picture in drawing order: backgrounds, pictures and map layers, the hero, items, characters and shots, the front layers, effects, the status display and the key hint; and the hero's death, which the drawing finishes.
#include <algorithm>

#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/SystemData.h"
#include "gfx/Batch.h"
#include "gfx/Device.h"
#include "scene/CyclePalette.h"
#include "scene/ObjectBatch.h"
#include "scene/SceneManager.h"
#include "scene/SceneSurfaces.h"
#include "scene/StageScene.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Strings.h"
#include "stage/Chara.h"
#include "stage/DistanceDisplay.h"
#include "stage/Item.h"
#include "stage/Player.h"

namespace {

constexpr int TERM_TEST_PLAY_HINT = 26, TERM_DIRECT_HINT = 27;
constexpr int kDrawLayers = 8;

}  // namespace

void cStageScene::Draw(bool bPlay, bool bFrozen, bool bStatus, bool bHint) {
  const int frozen = bFrozen ? 1 : 0;
  if (ShotSheetsLost()) BuildShotSheets();
  StepBackgroundScroll();
  DrawBackgrounds(&BackBuffer, 0);
  if (m_nPhase == PLAYPHASE_PAUSE && !bPlay && g_SystemData.m_bPauseBackOnly) {
    DrawBackgrounds(&BackBuffer, 1);
    CyclePalette();
    return;
  }
  DrawPictures(&BackBuffer, 0, frozen);
  DrawMapLayer(&BackBuffer, 0);
  DrawObjects(bFrozen);
  DrawMapLayer(&BackBuffer, 1);
  DrawBackgrounds(&BackBuffer, 1);
  DrawDistanceConds(&BackBuffer);
  if (!g_vecPlayer.empty()) g_vecPlayer[0].DrawSight(&BackBuffer);
  DrawPictures(&BackBuffer, 1, frozen);
  DrawEffects(&BackBuffer, frozen);
  DrawStatusBar(&BackBuffer);
  DrawTimeLimit(&BackBuffer, bStatus ? 1 : 0);
  if (bHint && (g_bDirectStart || g_bTestPlay)) {
    const std::string& hint = CheckedAt(g_SystemData.m_vecTerm, g_bDirectStart ? TERM_DIRECT_HINT : TERM_TEST_PLAY_HINT);
    g_Font[1].Draw(&BackBuffer, 320 - 8 * MbsCharCount(hint.c_str()), 456, hint.c_str(), 0);
  }
  CyclePalette();
}

void cStageScene::DrawObjects(bool bFrozen) {
  const int frozen = bFrozen ? 1 : 0;
  const int layers = g_StageData.m_bCharaLayers ? kDrawLayers : 1;
  for (int layer = 0; layer < layers; ++layer) {
    // A damaged layer number draws in the nearest pass rather than not at all.
    auto onLayer = [&](int z) { return layers == 1 || std::clamp(z, 0, kDrawLayers - 1) == layer; };
    if (!g_vecPlayer.empty() && onLayer(g_vecPlayer[0].m_CharaData.m_cZOrder)) {
      ObjectBatch batch;
      DrawHero(bFrozen);
    }
    // Items have no layer of their own: they lie under everything in the first pass.
    if (layer == 0) {
      ObjectBatch batch;
      for (cItem& item : g_lstItem)
        if (item.m_bExist) item.Draw(&BackBuffer, frozen);
    }
    {
      ObjectBatch batch;
      for (cChara& chara : g_lstChara)
        if (onLayer(chara.m_CharaData.m_cZOrder) && DrawChara(chara, bFrozen)) RemoveChara(chara);
    }
    ObjectBatch batch;
    for (cShot& shot : m_lstShot)
      if (shot.m_bOnScreen && onLayer(shot.m_EdShot.m_cLayer)) shot.Draw(&BackBuffer, frozen);
  }
}

void cStageScene::DrawHero(bool bFrozen) {
  if (g_vecPlayer.empty()) return;
  cPlayer& hero = g_vecPlayer[0];
  if (!hero.m_bDead) {
    hero.Draw(&BackBuffer, bFrozen ? 1 : 0);
    hero.DrawHpGauge(&BackBuffer);
    hero.DrawSpGauge(&BackBuffer);
    return;
  }
  if (!hero.DrawVanish(&BackBuffer, bFrozen ? 1 : 0)) return;
  if (!TakeLife(g_PlayData)) {
    m_nPhase = PLAYPHASE_GAMEOVER;
    return;
  }
  g_PlayData.RestoreRestartPoint(0, cSceneManager::m_nPlayMode, g_bDirectStart);
  if (cSceneManager::m_nPlayMode == PLAYMODE_STORY && !g_bDirectStart && g_SystemData.m_bStoryContinue) {
    m_nStep = 0;
    m_nPhase = PLAYPHASE_CONTINUE;
    return;
  }
  SetupStage(true, false);
  m_nPhase = PLAYPHASE_CAPTION;
}

bool cStageScene::DrawChara(cChara& chara, bool bFrozen) {
  const int noAdvance = bFrozen ? 1 : 0;
  if (chara.m_bDead) return chara.DrawVanish(&BackBuffer, noAdvance) == 1;
  if (!chara.m_bExist) return false;
  // Out of its appear conditions a character acting goes on animating unseen.
  if (!CheckCharaCond(chara)) {
    chara.UpdateAnime(noAdvance);
    chara.StepCharaEffect(noAdvance);
    return false;
  }
  chara.Draw(&BackBuffer, noAdvance);  // a hidden character only advances
  chara.DrawHpGauge(&BackBuffer);
  chara.DrawSpGauge(&BackBuffer);
  if (!chara.m_bHidden) chara.DrawCarriedItem(&BackBuffer);
  return false;
}

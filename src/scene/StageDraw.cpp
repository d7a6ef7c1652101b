// The stage picture in drawing order: background, map layers, hero, items, characters and shots, the distance marks, the key hint; and the hero's death, which the drawing finishes.
#include <algorithm>

#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/SystemData.h"
#include "gfx/Blit.h"
#include "gfx/Device.h"
#include "scene/CyclePalette.h"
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

// Until characters and items have their pictures, they show as boxes of these palette colours.
constexpr int kHeroColour = 249, kCharaColour = 250, kItemColour = 251, kSkyColour = 16;
constexpr int TERM_TEST_PLAY_HINT = 26, TERM_DIRECT_HINT = 27;

// The first shown background layer that fills, else palette colour 16.
int SkyColour() {
  for (const cBackgroundData& layer : g_StageData.m_vecBackground)
    if (layer.m_bShow && layer.m_bFill) return layer.m_nFillColor;
  return kSkyColour;
}

// A box over the object's body on the screen.
void DrawBodyBox(const cMover& mover, int colour, const cPlayScene& scene) {
  const int x = static_cast<int>(mover.m_dX - scene.m_ScrollX.m_dPos);
  const int y = static_cast<int>(mover.m_dY - scene.m_ScrollY.m_dPos);
  const int w = static_cast<int>(mover.m_dRight - mover.m_dX) + 1;
  const int h = static_cast<int>(mover.m_dBottom - mover.m_dY) + 1;
  DDFillRect(&BackBuffer, x, y, w, h, colour);
}

}  // namespace

void cStageScene::Draw(bool bPlay, bool bFrozen, bool /*bStatus*/, bool bHint) {
  DDFillSurface(&BackBuffer, SkyColour());
  if (m_nPhase == PLAYPHASE_PAUSE && !bPlay && g_SystemData.m_bPauseBackOnly) {
    CyclePalette();
    return;
  }
  DrawMapLayer(&BackBuffer, 0);
  DrawHero(!bPlay);
  for (cItem& item : g_lstItem)
    if (item.m_bExist) DrawBodyBox(item, kItemColour, *this);
  for (cChara& chara : g_lstChara)
    if (DrawChara(chara, !bPlay)) RemoveChara(chara);
  for (cShot& shot : m_lstShot)
    if (shot.m_bOnScreen) shot.Draw(&BackBuffer, bFrozen ? 1 : 0);
  DrawMapLayer(&BackBuffer, 1);
  DrawDistanceConds(&BackBuffer);
  if (bHint && (g_bDirectStart || g_bTestPlay)) {
    const std::string& hint = CheckedAt(g_SystemData.m_vecTerm, g_bDirectStart ? TERM_DIRECT_HINT : TERM_TEST_PLAY_HINT);
    g_Font[1].Draw(&BackBuffer, 320 - 8 * MbsCharCount(hint.c_str()), 456, hint.c_str(), 0);
  }
  CyclePalette();
}

void cStageScene::DrawHero(bool bFrozen) {
  if (g_vecPlayer.empty()) return;
  cPlayer& hero = g_vecPlayer[0];
  if (!hero.m_bDead) {
    DrawBodyBox(hero, kHeroColour, *this);
    return;
  }
  // Without a death effect a hero vanishes over a second of frames.
  if (bFrozen || ++hero.m_nVanishCount <= cSceneManager::m_nFps) return;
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

bool cStageScene::DrawChara(cChara& chara, bool /*bFrozen*/) {
  // Without a death effect a computer-operated character vanishes at once.
  if (chara.m_bDead) return true;
  if (chara.m_bExist && !chara.m_bHidden) DrawBodyBox(chara, kCharaColour, *this);
  return false;
}

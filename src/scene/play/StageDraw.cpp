// The stage picture in drawing order, as the frame's step readied it: backgrounds, pictures and
// map layers, the hero, items, characters and shots, the front layers, effects, messages, the screen effect,
// the status display, the key hint and the screen colour. Nothing of the game changes here.
#include "data/system/SystemData.h"
#include "gfx/device/Device.h"
#include "scene/SceneSurfaces.h"
#include "scene/play/ObjectBatch.h"
#include "scene/play/StageScene.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Strings.h"
#include "stage/draw/DistanceDisplay.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/play/ObjectPasses.h"

namespace {

constexpr int TERM_TEST_PLAY_HINT = 26, TERM_DIRECT_HINT = 27;

}  // namespace

void cStageScene::Draw(bool bPlay, bool bHint) const {
  // The sheets are a drawing resource: building them again after a display loss changes nothing
  // of the game.
  if (ShotSheetsLost()) BuildShotSheets();
  RedirectForScrEffect();
  DrawBackgrounds(&BackBuffer, 0);
  if (ShowsBackOnly(bPlay)) {
    DrawBackgrounds(&BackBuffer, 1);
    m_Stage.Screen().m_ScreenColor.Draw();
    return;
  }
  DrawPictures(&BackBuffer, 0);
  DrawMapLayer(&BackBuffer, 0);
  DrawObjects();
  DrawMapLayer(&BackBuffer, 1);
  DrawBackgrounds(&BackBuffer, 1);
  DrawDistanceConds(m_Stage, &BackBuffer, m_nShownMarkCounter);
  if (!m_Stage.Players().empty()) m_Stage.Players()[0].DrawSight(&BackBuffer);
  DrawPictures(&BackBuffer, 1);
  DrawEffects(&BackBuffer);
  DrawMessages(&BackBuffer);
  DrawScrEffect();
  DrawStatusBar(&BackBuffer);
  DrawTimeLimit(&BackBuffer);
  if (bHint && (g_bDirectStart || g_bTestPlay)) {
    const std::string& hint =
        CheckedAt(g_SystemData.m_vecTerm, g_bDirectStart ? TERM_DIRECT_HINT : TERM_TEST_PLAY_HINT);
    g_Font[1].Draw(&BackBuffer, 320 - 8 * MbsCharCount(hint.c_str()), 456, hint.c_str(), 0);
  }
  m_Stage.Screen().m_ScreenColor.Draw();
}

void cStageScene::DrawObjects() const {
  const int passes = ObjectPasses(m_Stage.Data());
  const cObjectList<cItem>& items = m_Stage.Items();
  const cObjectList<cChara>& charas = m_Stage.Charas();
  for (int pass = 0; pass < passes; ++pass) {
    if (!m_Stage.Players().empty() && OnPass(m_Stage.Players()[0].m_CharaData.m_cZOrder, passes, pass)) {
      ObjectBatch batch;
      DrawHero();
    }
    // Items have no layer of their own: they lie under everything in the first pass.
    if (pass == 0) {
      ObjectBatch batch;
      for (const cItem& item : items)
        if (item.m_nShownFrame == m_nFramesShown) item.Draw(&BackBuffer);
    }
    {
      // A character whose vanishing ended in this frame's step is out of play but still shows it.
      ObjectBatch batch;
      charas.ForEachHeld([&](const cChara& chara) {
        if (OnPass(chara.m_CharaData.m_cZOrder, passes, pass)) DrawChara(chara);
      });
    }
    ObjectBatch batch;
    for (const cShot& shot : m_Stage.Shots())
      if (shot.m_nShownFrame == m_nFramesShown && OnPass(shot.m_EdShot.m_cLayer, passes, pass)) shot.Draw(&BackBuffer);
  }
}

void cStageScene::DrawHero() const {
  if (m_Stage.Players().empty()) return;
  const cPlayer& hero = m_Stage.Players()[0];
  if (hero.m_nShownFrame != m_nFramesShown) return;
  hero.Draw(&BackBuffer);
  // A vanishing shows its cell only.
  if (hero.m_bDead) return;
  hero.DrawHitFrames(&BackBuffer);
  hero.DrawHpGauge(&BackBuffer);
  hero.DrawSpGauge(&BackBuffer);
}

void cStageScene::DrawChara(const cChara& chara) const {
  if (chara.m_nShownFrame != m_nFramesShown) return;
  chara.Draw(&BackBuffer);
  if (chara.m_bDead) return;
  chara.DrawHpGauge(&BackBuffer);
  chara.DrawSpGauge(&BackBuffer);
  if (!chara.m_bHidden) chara.DrawCarriedItem(&BackBuffer);
}

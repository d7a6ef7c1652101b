// The stage select.
#include "scene/StageSelectScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "data/PlaySession.h"
#include "data/paths/ProjectPaths.h"
#include "data/stage/StageData.h"
#include "data/stage/StageLoad.h"
#include "data/system/SystemData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/Fade.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Message.h"
#include "scene/CyclePalette.h"
#include "scene/MenuCursor.h"
#include "scene/RankDraw.h"
#include "scene/SceneManager.h"
#include "scene/ScenePictures.h"
#include "scene/SceneSurfaces.h"
#include "scene/TitleScene.h"
#include "scene/play/StageStart.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/Paths.h"
#include "shell/Report.h"
#include "shell/Strings.h"
#include "sound/PlaySe.h"

namespace {

constexpr int kStageSelectPictures[] = {SURFACE_ACCESSORY, SURFACE_WINDOW};
constexpr int kStageSelectBgmSlot = 2;
// Ten rows of 32 pixels from y 160 end at 480, the bottom edge of the screen.
constexpr int kWorldListX = 32, kWorldListY = 160, kWorldListRowPitch = 32, kWorldListVisibleMax = 10;
constexpr int kWorldListCaptionX = 64, kWorldListHeadingY = 128, kWorldListTitleY = 32, kWorldListTotalY = 88,
              kWorldListCentreX = 320;
constexpr int kWorldListRankingX = 292, kWorldListRankingY = 108;
constexpr int kWorldListCursorSize = 32, kWorldListClearMarkX = 96;
constexpr int STAGESEL_SE_RANKING = 6;
// Phase 0 has no name here; Run takes it as the fade-in.
constexpr int STAGESEL_PHASE_SELECT = 1, STAGESEL_PHASE_FADE_OUT = 2;
constexpr int STAGESEL_TERM_WORLD = 0, STAGESEL_TERM_HIGH_SCORE = 3, STAGESEL_TERM_TOTAL_SCORE = 4;

// The message is posted, not sent, so the call returns before the window handles it and the caller
// must still leave its own work in order.
void PostStageSelectClose() { plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0); }

// Asks the setting of the challenge mode itself, whereas SelectWorld goes by the session's
// m_bRanking.
bool ChallengeKeepsRankings() { return CheckedAt(g_SystemData.m_vecRankSetting, PLAYMODE_CHALLENGE).m_bRanking != 0; }

const std::string& WorldListTerm(int n) { return CheckedAt(g_SystemData.m_vecTerm, n); }

}  // namespace

// World 3 gives the stage path followed by "03-1." and the extension. The two digits are a
// minimum, so world 100 gives "100-1.".
std::string ChallengeStageName(int n) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", n);
  return std::string(g_PathTable[PATH_CHALLENGESTAGE]) + number + "-1." + g_ExtTable[EXT_STG4];
}

cStageSelectScene::~cStageSelectScene() {
  for (int slot : kStageSelectPictures) DDReleaseSurface(&g_SurfaceTable[slot]);
  ReleaseSceneSurfaces();
}

// A frame that BeginMenuFrame turns down does nothing. Otherwise one phase runs per frame: the
// fade-in hands over to Select, and Select to the fade-out.
void cStageSelectScene::Run() {
  if (!BeginMenuFrame(15)) return;
  switch (m_nPhase) {
    case 0: FadeIn(); break;
    case STAGESEL_PHASE_SELECT: Select(); break;
    case STAGESEL_PHASE_FADE_OUT: FadeOut(); break;
    default: break;
  }
}

// Keeps three rules for the rest of the scene: at least one world is listed, the top row lies
// within the list, and the rows shown do not run past its end. With 25 worlds and top row 20, five
// rows are shown.
void cStageSelectScene::CountRows() {
  const int worlds = g_SystemData.m_bShowAllStages ? g_SystemData.m_nStageCount : m_Session.m_PlayData.m_nStageReached;
  m_nRowCount = std::max(worlds, 1);
  m_nListTop = std::clamp(m_nListTop, 0, m_nRowCount - 1);
  m_nVisibleRows = std::min(kWorldListVisibleMax, m_nRowCount - m_nListTop);
}

// The order matters: the scroll position is restored before CountRows checks it, and the world is
// selected before BuildList, because the list may draw that world's ranking.
void cStageSelectScene::Enter() {
  g_SceneManager.RequestSceneBgm(kStageSelectBgmSlot);
  LoadScenePictures(kStageSelectPictures);
  g_MenuCursor.Reset();
  // The position outlives the scene object in the scene manager's static members, where Select
  // stores it when a world is started.
  m_nListTop = cSceneManager::m_nStageSelTop;
  CountRows();
  // A record with fewer worlds open than at the last visit reopens on its last world.
  const int row = std::clamp(cSceneManager::m_nStageSelRow, 0, m_nRowCount - 1);
  g_MenuCursor.Cur().nRow = row;
  SelectWorld(row + 1);
  BuildList();
  m_nStep = 0;
}

// The name is set before the ranking is read, since the ranking is looked up by the stage path in
// the play data.
void cStageSelectScene::SelectWorld(int n) {
  m_Session.m_PlayData.SetStageName(ChallengeStageName(n), 0, 0, 0);
  if (m_Session.m_bRanking)
    LoadStageRanking(g_RankSet, m_Session.m_nPlayMode, m_Session.m_PlayData.m_strStagePath, 0, 0, 0);
}

// Earlier scene surfaces go first, so the list is the one at the back of g_SceneSurfaces, where
// Draw and RenderAgain look for it. If it cannot be made, the program is asked to close.
void cStageSelectScene::BuildList() {
  ReleaseSceneSurfaces();
  if (!DDPushSurface(g_SceneSurfaces, g_SceneSurfaceInfo, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
    PostStageSelectClose();
    return;
  }
  RenderList(&g_SceneSurfaces.back());
}

// Reuses the surface made by BuildList instead of making a new one, and does nothing when there is
// none.
void cStageSelectScene::RenderAgain() const {
  if (!g_SceneSurfaces.empty()) RenderList(&g_SceneSurfaces.back());
}

// Draws the whole list from the session and the row counts, so CountRows and SelectWorld must have
// run for what is to be shown.
void cStageSelectScene::RenderList(DDSURFACEDATA* lpSD) const {
  Font& big = g_Font[2];
  big.DrawBox(lpSD, 1, 1, 638, 478);
  const std::string& title = CheckedAt(g_SystemData.m_vecTitleMenu, TITLE_CHALLENGE).m_strCaption;
  // Half of a 32-pixel character is taken off the centre for each character: a caption of 10
  // starts at 320 - 160 = 160.
  big.Draw(lpSD, kWorldListCentreX - 16 * MbsCharCount(title.c_str()), kWorldListTitleY, title.c_str(), 0);
  if (g_SystemData.m_bChallengeShowTotal && m_Session.m_PlayData.m_nTotalScore > 0) {
    const std::string total =
        WorldListTerm(STAGESEL_TERM_TOTAL_SCORE) + std::to_string(m_Session.m_PlayData.m_nTotalScore);
    g_Font[1].Draw(lpSD, kWorldListCentreX - 8 * MbsCharCount(total.c_str()), kWorldListTotalY, total.c_str(), 0);
  }
  // m_nMenuValue switches the view: at 0 the heading of the best values is drawn, otherwise the
  // ranking at the end of this method.
  if (!m_Session.m_PlayData.m_nMenuValue && g_SystemData.m_bChallengeShowBest)
    big.DrawF(lpSD, kWorldListX, kWorldListHeadingY, "         %s", WorldListTerm(STAGESEL_TERM_HIGH_SCORE).c_str());
  // The columns are placed by the length of the word for a world. With a word of 3 characters the
  // clear mark stands at (3 + 4) * 32 = 224 and the best value at 3 * 32 + 192 = 288.
  const int wordChars = MbsCharCount(WorldListTerm(STAGESEL_TERM_WORLD).c_str());
  for (int i = 0; i < m_nVisibleRows; ++i) {
    const int world = m_nListTop + i;
    const int y = kWorldListY + kWorldListRowPitch * i;
    big.DrawF(lpSD, kWorldListCaptionX, y, "%s%d", WorldListTerm(STAGESEL_TERM_WORLD).c_str(), world + 1);
    // A record shorter than the worlds listed (an older file) has nothing cleared there yet.
    if (static_cast<std::size_t>(world) >= m_Session.m_PlayData.m_StageClear.size()) continue;
    const cPairData& record = m_Session.m_PlayData.m_StageClear[static_cast<std::size_t>(world)];
    if (record.m_bCleared)
      DDBlt(lpSD, (wordChars + 4) * kWorldListRowPitch, y, kWorldListCursorSize, kWorldListCursorSize,
            &g_SurfaceTable[SURFACE_ACCESSORY], kWorldListClearMarkX, 0, 1);
    if (g_SystemData.m_bChallengeShowBest)
      big.DrawF(lpSD, wordChars * kWorldListRowPitch + 192, y, "%d", record.m_nBestScore);
  }
  // Both are needed: the mode must keep rankings and the player must have switched to them.
  if (ChallengeKeepsRankings() && m_Session.m_PlayData.m_nMenuValue)
    DrawStageRanking(g_RankSet, lpSD, kWorldListRankingX, kWorldListRankingY, m_Session.m_PlayData.m_nRankKind, -1,
                     m_Session.m_nPlayMode);
}

// Draws nothing when BuildList failed, as there is then no surface to copy.
void cStageSelectScene::Draw() const {
  if (g_SceneSurfaces.empty()) return;
  DDSURFACEDATA* list = &g_SceneSurfaces.back();
  // The list is a drawing resource: rendering it again after a display loss changes nothing of the game.
  if (list->bLost) {
    RenderList(list);
    // The flag is cleared after the redraw, so the list is not rendered again in the next frame.
    list->bLost = 0;
  }
  DDBlt(&BackBuffer, 0, 0, 640, 480, list, 0, 0, 0);
}

void cStageSelectScene::FadeIn() {
  // On an 8-bit display the list is rendered anew in each frame of the fade, before Draw copies
  // it.
  if (nBpp == 8) RenderAgain();
  CyclePalette();
  Draw();
  if (DDFadeIn(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false))
    m_nPhase = STAGESEL_PHASE_SELECT;
}

// Looks up the newest file of the world, loads it, and only then sets the play data fields below.
// A failure in either step sounds the buzzer and returns before them.
bool cStageSelectScene::StartWorld(int row) {
  const std::string name = ChallengeStageName(row + 1);
  // A missing file the loader passes over in silence; one it cannot read it reports itself.
  std::string newest;
  if (!FindLastNumberedFileStr(newest, name, g_ExtTable[EXT_STG4])) {
    PlaySystemSe(SE_BUZZER);
    ReportError(kStageFileUnreadable, name.c_str());
    return false;
  }
  if (!LoadStageForPlay(m_Session, newest.c_str(), 0, &m_Session.m_StageDataLoaded, &m_Session.m_HeroCharaData)) {
    PlaySystemSe(SE_BUZZER);
    return false;
  }
  PlaySystemSe(SE_DECIDE);
  // Replaces the name set by SelectWorld, which lacks the file's number, with the path of the
  // stage really loaded.
  m_Session.m_PlayData.SetStageName(m_Session.m_StageData.m_strFilePath, 0, 0, 0);
  // The world keeps its record; the series numbers its stages from 1, as the stage-clear command
  // and the next file of the series count them.
  m_Session.m_PlayData.m_nStageValue = row + 1;
  m_Session.m_PlayData.m_nStageNo = 1;
  SetStartLives(m_Session.m_PlayData, PLAYMODE_CHALLENGE, false);
  m_Session.m_PlayData.m_bFirstStageTag = 1;
  return true;
}

// Moves the cursor first and brings the list up to date, then looks at the buttons, so a decision
// applies to the row reached in this same frame. Starting or cancelling returns early; otherwise
// the frame is drawn at the end.
void cStageSelectScene::Select() {
  const cInput& input = m_Session.m_Input[0];
  CountRows();
  // Kept from before the move, as MoveList may change both the row and the scroll position.
  const int rowBefore = g_MenuCursor.Cur().nRow, topBefore = m_nListTop;
  g_MenuCursor.MoveList(input, true, m_nListTop, kWorldListY, kWorldListRowPitch, kWorldListX, m_nVisibleRows,
                        m_nRowCount, true);
  DSPlayCursorSound(input, 3, SE_CURSOR);
  const int row = g_MenuCursor.Cur().nRow;
  // The ranking file is read and the list drawn again only when the cursor or the page moved.
  if (row != rowBefore || m_nListTop != topBefore) {
    // The shown rows follow the scroll at once.
    CountRows();
    SelectWorld(row + 1);
    RenderAgain();
  }
  if (input.m_wButton & 1) {
    // After a failed start the phase is unchanged, so the player can choose again in the next
    // frame.
    if (!StartWorld(row)) return;
    // The row counts from the start of the list, not from the top of the page, so both values are
    // needed to reopen the same view.
    cSceneManager::m_nStageSelRow = row;
    cSceneManager::m_nStageSelTop = m_nListTop;
    cSceneManager::m_nNextScene = SCENE_PLAY;
    cSceneManager::m_nPrevScene = SCENE_STAGESELECT;
    m_nPhase = STAGESEL_PHASE_FADE_OUT;
    return;
  }
  // Cancelling stores no position, unlike starting a world.
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    cSceneManager::m_nNextScene = SCENE_TITLE;
    cSceneManager::m_nPrevScene = SCENE_STAGESELECT;
    m_nPhase = STAGESEL_PHASE_FADE_OUT;
    return;
  }
  // Switches between best values and ranking. Where the mode keeps no rankings, the switch is held
  // at 0.
  if (input.m_wButton & 4) {
    if (ChallengeKeepsRankings()) {
      PlaySystemSe(STAGESEL_SE_RANKING);
      m_Session.m_PlayData.m_nMenuValue = !m_Session.m_PlayData.m_nMenuValue;
      RenderAgain();
    } else {
      m_Session.m_PlayData.m_nMenuValue = 0;
    }
  }
  // Steps to the next kind of ranking when there are at least two to choose from.
  if ((input.m_wButton & 8) && ChallengeKeepsRankings()) {
    if (g_SystemData.GetRankKindCount(PLAYMODE_CHALLENGE) >= 2) {
      PlaySystemSe(STAGESEL_SE_RANKING);
      m_Session.m_PlayData.StepRankKind(PLAYMODE_CHALLENGE, 1);
    }
    RenderAgain();
  }
  CyclePalette();
  Draw();
  const MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  // The cursor goes on the back buffer after the list and not into the list surface, so it can
  // move without the list being rendered again.
  DDBlt(&BackBuffer, cur.x, cur.y, kWorldListCursorSize, kWorldListCursorSize, &g_SurfaceTable[SURFACE_ACCESSORY], 0, 0,
        1);
}

void cStageSelectScene::FadeOut() { FadeOutToNextScene(SCENE_STAGESELECT); }

// The maker gets the session when it is called and hands the new scene's ownership to the caller.
void RegisterStageSelectScene() {
  RegisterScene(SCENE_STAGESELECT, [](cPlaySession& session) {
    return std::unique_ptr<cScene>(std::make_unique<cStageSelectScene>(session));
  });
}

// The play scene's life and its phases other than play: entry, lives, fades, captions, pause and continue menus, result and game over.
#include "scene/play/StageScene.h"

#include <algorithm>
#include <memory>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/OptionData.h"
#include "data/user/RankSet.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "flow/FlowInterpreter.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/Fade.h"
#include "gfx/effects/GeometricEffects.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "gfx/text/Font.h"
#include "gfx/text/GameFonts.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Message.h"
#include "scene/LoadingImage.h"
#include "scene/MenuCursor.h"
#include "scene/MenuWindow.h"
#include "scene/SceneManager.h"
#include "scene/ScenePictures.h"
#include "scene/SceneSurfaces.h"
#include "scene/TitleScene.h"
#include "scene/play/StagePictureLoad.h"
#include "scene/play/StageSeries.h"
#include "scene/play/StageStart.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/LoadingStop.h"
#include "shell/MainWindow.h"
#include "shell/Strings.h"
#include "sound/PlaySe.h"
#include "stage/draw/CellRect.h"
#include "stage/draw/SurfaceSlot.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/ShotList.h"

namespace {

// The fixed pictures of the play scene, loaded on entry and released with the scene.
constexpr int kPictures[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                             24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46,
                             47, 48, 50, 52, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
static_assert(std::size(kPictures) == 64);
constexpr int kBackgroundPictures[] = {56, 57, 58, 59, 60, 61, 62, 63};

constexpr int kMenuX = 320, kMenuY = 272, kMenuPitch = 16;
constexpr int kResultDone = 200;
constexpr int kResultBoxX = 336, kResultBoxY = 224;
constexpr int SE_PAUSE = 4;

// Terms of the pause and continue menus, and the result's ranking hint.
constexpr int TERM_PAUSE_FIRST = 19, TERM_CONTINUE_FIRST = 23, TERM_RANKING_HINT = 28;
constexpr int kScreenCentreX = 320, kRankHintY = 456;

void PostClose() { plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0); }

// A cell of the word picture.
void DrawWord(int x, int y, int w, int h, int sx, int sy) {
  DDBlt(&BackBuffer, x, y, w, h, &g_SurfaceTable[SURFACE_WORD], sx, sy, 1);
}

// The stage number in the word picture's 32 x 32 digits.
void DrawStageNumber(int x, int y, int number) {
  const std::string digits = std::to_string(std::max(number, 0));
  for (std::size_t i = 0; i < digits.size(); ++i)
    DrawWord(x + 32 * static_cast<int>(i), y, 32, 32, (digits[i] - '0') * 32, 128);
}

}  // namespace

cStageScene::cStageScene(cPlaySession& session)
    : cScene(session), m_Stage(session.m_StageData, PlayerFlows(), session, g_bCloseDecided) {
  m_Stage.ShowIn(this, this);
  // The first stage start of a new play scene always sends its music request.
  m_Session.m_PlayData.m_nBgmNo = 0;
}

cStageScene::~cStageScene() {
  for (int slot : kPictures) DDReleaseSurface(&g_SurfaceTable[slot]);
  ReleaseStagePictures(m_Stage.Pictures());
  m_Stage.ReleasePictureDisplay();
  m_Stage.ReleaseMessageSurfaces();
  ReleaseSceneSurfaces();
}

void cStageScene::Run() {
  if (!EnterOnFirstRun()) return;
  // A close is decided and under way (it ended the wait that was running): the play stands still
  // until the close ends this thread.
  if (m_Stage.CloseDecided()) return;
  switch (m_nPhase) {
    case PLAYPHASE_FADEIN: FadeIn(); break;
    case PLAYPHASE_CAPTION: StageCaption(); break;
    case PLAYPHASE_PLAY: Play(); break;
    case PLAYPHASE_PAUSE: PauseMenu(); break;
    case PLAYPHASE_RESULT: StageResult(); break;
    case PLAYPHASE_CONTINUE: ContinueMenu(); break;
    case PLAYPHASE_GAMEOVER: GameOver(); break;
    case PLAYPHASE_FADEOUT: FadeOut(); break;
    default: break;
  }
}

void cStageScene::Enter() {
  ShowLoadingImage();
  SelectEffectSurfaces(m_Stage);
  NameBackgroundRows(m_Stage.Data());
  // Loading every picture takes a while: a close decided meanwhile ends the entry before its next
  // picture or part, and the scene is never run.
  if (cSceneManager::m_nPrevScene == SCENE_PLAY) {
    if (!LoadScenePictures(kBackgroundPictures)) return;
  } else {
    if (!LoadScenePictures(kPictures)) return;
    for (void (*load)(cStagePictures&) : {LoadBmpExcPictures, LoadSwordPictures, LoadEffectPictures}) {
      if (LoadingStopped()) return;
      load(m_Stage.Pictures());
    }
    ResetForNewStage();
    // A replay's play data is its attempt's, with the life in play already taken.
    if (!ReplayPlaysBack()) TakeLife(m_Session.m_PlayData);
  }
  if (LoadingStopped()) return;
  BuildShotSheets();
  SetupStage(cSceneManager::m_nPrevScene == SCENE_PLAY, true);
  g_MenuCursor.Reset();
  m_nStep = 0;
}

void cStageScene::ResetForNewStage() {
  // Every start the play makes (a new game, a stage file, a challenge world, the world map) sets
  // the life count at start for this: the lives left before the life in play is taken. A damaged
  // count below 0 starts with none left.
  if (!ReplayPlaysBack()) m_Session.m_PlayData.m_nLives = std::max(m_Session.m_PlayData.m_nLives2, 0);
  m_Session.m_PlayData.ClearStageCounters();
  m_Stage.Camera().m_ScrollX.m_dPos = m_Stage.Camera().m_ScrollY.m_dPos = 0;
  m_nStep = 0;
  m_nCaptionCount = m_nCaptionCount2 = 0;
  m_bReleaseButtons = 0;
  m_Stage.TimeLimit().m_nTimeLeft = 0;
  m_bRankEntered = 0;
  m_Stage.ReleaseMessageSurfaces();
  // A fresh entry records afresh; a replay keeps the recording it plays.
  if (!ReplayPlaysBack()) {
    m_Session.m_Replay.SetDefaults();
    m_Session.m_Replay2.SetDefaults();
  }
  if (g_bDirectStart) m_Session.m_PlayData.m_nStageNo = 1;
  // The stage's rankings, which the result marks this play's values against.
  if (m_Session.m_bRanking)
    LoadStageRanking(g_RankSet, m_Session.m_nPlayMode, m_Session.m_PlayData.m_strStagePath,
                     m_Session.m_PlayData.m_nMapStageFlag, m_Session.m_PlayData.m_nMapStageA,
                     m_Session.m_PlayData.m_nMapStageB);
}

bool cStageScene::TakeLife(cSaveData& playData) {
  if (g_bDirectStart || playData.m_nLives == SAVE_UNLIMITED_LIVES) return true;
  if (playData.m_nLives >= 1) {
    --playData.m_nLives;
    return true;
  }
  return false;
}

void cStageScene::FadeIn() {
  ShowFrame(kFrozenFrame);
  if (DDFadeIn(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false)) m_nPhase = PLAYPHASE_CAPTION;
}

void cStageScene::StageCaption() {
  ShowFrame(kFrozenFrame);
  bool goOn = g_bDirectStart != 0;
  if (!goOn && ReplayPlaysBack()) {
    if (m_nCaptionCount < kCaptionFrames) {
      ++m_nCaptionCount;
      DrawWord(256, 224, 128, 32, 0, 32);
    } else {
      goOn = true;
    }
  } else if (!goOn) {
    if (m_Stage.Data().m_bCaption1 && m_nCaptionCount < kCaptionFrames) {
      ++m_nCaptionCount;
      DrawWord(256, 224, 128, 32, 0, 0);
      DrawStageNumber(384, 224, m_Session.m_PlayData.m_nStageNo);
    } else if (m_Stage.Data().m_bCaption2 && m_nCaptionCount2 < kCaptionFrames) {
      ++m_nCaptionCount2;
      DrawWord(280, 224, 80, 32, 160, 0);
    } else {
      goOn = true;
    }
  }
  if (!goOn) return;
  if (!m_Stage.Players().empty()) m_Stage.Players()[0].m_Anime.Change(m_Stage.Players()[0].m_bFly ? 2 : 0, 1);
  m_nCaptionCount = m_nCaptionCount2 = 0;
  m_nPhase = PLAYPHASE_PLAY;
}

bool cStageScene::CheckPauseKey() {
  if (!g_SystemData.m_bSpacePause || plat::GetAsyncKeyState(plat::VK_SPACE) >= 0) return false;
  PlaySystemSe(SE_PAUSE);
  m_nSavedPhase = m_nPhase;
  m_nSavedStep = m_nStep;
  m_nStep = 0;
  m_nPhase = PLAYPHASE_PAUSE;
  return true;
}

void cStageScene::BuildPauseMenu() {
  m_vecPauseMenu.assign(4, cCmd());
  for (int i = 0; i < 4; ++i) {
    m_vecPauseMenu[i].m_bEnable = 1;
    m_vecPauseMenu[i].m_strCaption = CheckedAt(g_SystemData.m_vecTerm, TERM_PAUSE_FIRST + i);
  }
  // Retry (2) and give-up (3) by play mode; a stage begun from a start file plays as free play.
  const int mode = m_Session.m_nPlayMode;
  if (mode == PLAYMODE_STORY && !g_bDirectStart) {
    const bool marked = m_Session.m_PlayData.IsStageMarked();
    if (!g_SystemData.m_bStoryPauseRetry || !marked) m_vecPauseMenu[2].m_bEnable = 0;
    if (!g_SystemData.m_bStoryPauseMap || !marked) m_vecPauseMenu[3].m_bEnable = 0;
  } else if (mode == PLAYMODE_CHALLENGE && !g_bDirectStart) {
    if (!g_SystemData.m_bChallengePauseRetry || !m_Session.m_PlayData.IsChallengeCleared())
      m_vecPauseMenu[2].m_bEnable = 0;
    m_vecPauseMenu[3].m_bEnable = 0;
  } else {
    m_vecPauseMenu[3].m_bEnable = 0;
  }
}

void cStageScene::DrawMenuCursor() {
  const MENUCURSORSTATE& cur = g_MenuCursor.Cur();
  DDBlt(&BackBuffer, cur.x, cur.y, 16, 16, &g_SurfaceTable[SURFACE_ACCESSORY], 64, 0, 1);
}

void cStageScene::LeaveToTitle() {
  m_nPhase = PLAYPHASE_FADEOUT;
  if (g_bDirectStart) {
    PostClose();
    return;
  }
  cSceneManager::m_nNextScene = SCENE_TITLE;
  m_nStep = 0;
}

void cStageScene::GiveUp() {
  m_bReleaseButtons = 1;
  m_Session.m_PlayData.RestoreRestartPoint(0, m_Session.m_nPlayMode, g_bDirectStart);
  // The give-up mark: the world map puts the hero back where he came from.
  m_Session.m_PlayData.m_nMapValue2 = 1;
  cSceneManager::m_nNextScene = SCENE_WORLDMAP;
  m_nStep = 0;
  m_nPhase = PLAYPHASE_FADEOUT;
}

void cStageScene::PauseMenu() {
  if (CheckReplaySaveKeys()) return;
  BuildPauseMenu();
  const int enabled = cCmd::GetEnableNum(m_vecPauseMenu);
  if (m_nStep == 0) {
    g_MenuCursor.Cur().nRow = std::min(1, enabled - 1);
    m_nStep = 1;
  }
  cInput& input = m_Session.m_Input[0];
  input.UpdateButtonLatch(0);
  input.UpdateKeyRepeat();
  const int x = GetCmdMenuCenterX(kMenuX, m_vecPauseMenu);
  g_MenuCursor.MoveGrid(input, x, kMenuY, 0, kMenuPitch, 1, enabled);
  DSPlayCursorSound(input, 2, SE_CURSOR);

  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    switch (cCmd::GetCmdNum(g_MenuCursor.Cur().nRow, m_vecPauseMenu)) {
      case 0: LeaveToTitle(); return;
      case 1:
        m_bReleaseButtons = 1;
        m_nPhase = m_nSavedPhase;
        m_nStep = m_nSavedStep;
        return;
      case 2:
        m_bReleaseButtons = 1;
        m_Session.m_PlayData.RestoreRestartPoint(1, m_Session.m_nPlayMode, g_bDirectStart);
        RestartStage(false);
        m_nStep = 0;
        return;
      default: GiveUp(); return;
    }
  }
  if (input.m_wButton & 2) {
    PlaySystemSe(SE_CANCEL);
    m_bReleaseButtons = 1;
    m_nPhase = m_nSavedPhase;
    m_nStep = m_nSavedStep;
    return;
  }
  ShowFrame(kFrozenFrame);
  DrawCmdMenu(g_Font[1], &BackBuffer, x, kMenuY, m_vecPauseMenu);
  DrawMenuCursor();
}

void cStageScene::StageResult() {
  const bool passes = m_Stage.Data().m_bNoResult != 0;
  const int rankingMode = g_OptionData.m_nRankingMode;
  const bool manualRanking = rankingMode == 0 || rankingMode == 1;
  if (!passes) {
    if (CheckReplaySaveKeys() || CheckPauseKey()) return;
    if (manualRanking && plat::GetAsyncKeyState(plat::VK_F3) < 0) EnterRanking();
  }
  if (m_nStep == 0) {
    m_nCaptionCount = 0;
    m_nStep = 1;
  }
  cInput& input = m_Session.m_Input[0];
  input.UpdateButtonLatch(0);
  input.UpdateKeyRepeat();
  const bool counted = m_nCaptionCount >= kResultDone;
  if ((passes && counted) || ((input.m_wButton & 1) && counted)) {
    if (!passes) {
      if (m_bRankPending && !manualRanking)
        EnterRanking();
      else
        PlaySystemSe(SE_DECIDE);
    }
    cSceneManager::m_nNextScene = AdvanceAfterClear(m_Stage);
    m_nCaptionCount = 0;
    m_nStep = 0;
    m_nPhase = PLAYPHASE_FADEOUT;
    return;
  }
  const bool ranked = std::any_of(m_vecResultRank.begin(), m_vecResultRank.end(), [](int r) { return r != -1; });
  if (!passes && !m_bRankEntered && ranked && manualRanking) {
    // The hint stands where the start file's key hint would.
    ShowFrame(kFrozenFrameNoHint);
    const std::string& hint = CheckedAt(g_SystemData.m_vecTerm, TERM_RANKING_HINT);
    g_Font[1].DrawF(&BackBuffer, kScreenCentreX - 8 * MbsCharCount(hint.c_str()), kRankHintY, "%s", hint.c_str());
  } else {
    ShowFrame(kFrozenFrame);
  }
  if (!m_Stage.Data().m_bClearPicture) {
    m_nCaptionCount = kResultDone;
  } else {
    if (m_nCaptionCount < kResultDone) m_nCaptionCount += 4;
    if (m_nCaptionCount < 100)
      DDBltStripe(&BackBuffer, 256, 192, 128, 32, 4, 100 - m_nCaptionCount, &g_SurfaceTable[SURFACE_WORD], 0, 64, 1, 0);
    else
      DrawWord(256, 192, 128, 32, 0, 64);
  }
  if (m_nCaptionCount >= kResultDone && m_Session.m_bRanking && !passes)
    DrawResultBox(m_Session, &BackBuffer, kResultBoxX, kResultBoxY, m_vecResultRank);
}

void cStageScene::ContinueMenu() {
  if (CheckReplaySaveKeys()) return;
  if (m_nStep == 0) {
    g_MenuCursor.Cur().nRow = 0;
    m_nStep = 1;
  }
  cInput& input = m_Session.m_Input[0];
  input.UpdateButtonLatch(0);
  input.UpdateKeyRepeat();
  const int x = GetMenuWindowLeft(kMenuX, TERM_CONTINUE_FIRST, 2, 1);
  g_MenuCursor.MoveGrid(input, x, kMenuY, 0, kMenuPitch, 1, 2);
  DSPlayCursorSound(input, 2, SE_CURSOR);
  if (input.m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    if (g_MenuCursor.Cur().nRow == 0) {
      RestartStage(false);
    } else {
      m_Session.m_PlayData.m_nMapValue2 = 1;  // the give-up mark, as for a give-up from the pause menu
      cSceneManager::m_nNextScene = SCENE_WORLDMAP;
      m_nStep = 0;
      m_nPhase = PLAYPHASE_FADEOUT;
    }
    return;
  }
  ShowFrame(kFrozenFrame);
  DrawMenuWindow(g_Font[1], x, kMenuY, TERM_CONTINUE_FIRST, 2, 1);
  DrawMenuCursor();
}

void cStageScene::GameOver() {
  if (CheckReplaySaveKeys() || CheckPauseKey()) return;
  if (m_Session.m_Input[0].m_wButton & 1) {
    PlaySystemSe(SE_DECIDE);
    m_nPhase = PLAYPHASE_FADEOUT;
    cSceneManager::m_nNextScene = SCENE_TITLE;
    return;
  }
  ShowFrame(kFrozenFrame);
  if (m_Stage.Data().m_bGameOverPicture) DrawWord(248, 224, 144, 32, 0, 96);
}

void cStageScene::FadeOut() {
  if (!DDFadeOut(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false)) return;
  DDFillSurface(&BackBuffer, 16);
  if (m_Session.m_bReturnToTitle) cSceneManager::m_nNextScene = SCENE_TITLE;
  // A free play of one file, or a start file, plays that file again; a free play of a numbered
  // series goes on with the stage its clear loaded.
  if ((m_Session.m_nTitleSel == TITLE_FREE && !m_Session.m_PlayData.m_bFirstStageTag) || g_bDirectStart) {
    m_Session.m_PlayData.m_bFirstStageTag = 0;
    if (!StartStageFile(m_Session, m_Session.m_strStageFile, 0)) PostClose();
  }
  cSceneManager::m_nFps = 60;
  cSceneManager::m_nScene = cSceneManager::m_nNextScene;
  cSceneManager::m_nPrevScene = SCENE_PLAY;
  m_nPhase = -1;
}

void RegisterPlayScene() {
  RegisterScene(SCENE_PLAY,
                [](cPlaySession& session) { return std::unique_ptr<cScene>(std::make_unique<cStageScene>(session)); });
}

// The stage set-up: every stage start readies the play data and the stage data, has the stage build its world, and starts the stage's music, captions and screen anew.
#include <algorithm>
#include <new>

#include "data/PlaySession.h"
#include "data/flows/InputDirection.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/pictures/Palette.h"
#include "platform/Clock.h"
#include "platform/FileFailure.h"
#include "platform/SjisLiteral.h"
#include "platform/window/Message.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "scene/play/StageStart.h"
#include "shell/Format.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/Report.h"
#include "stage/play/StageStart.h"

namespace {

constexpr const auto& kSetupOutOfMemory = "メモリ不足により、ステージの初期設定に失敗しました！"_sj;
constexpr const auto& kMapSizeInvalid = "ステージの大きさが不正なため、ステージの初期設定に失敗しました！"_sj;
constexpr const auto& kSetupFailedIn = "%s\nステージファイル %s"_sj;

// What the play data hands the stage's build: a clear jump's start cell and the carried HP and SP.
cStageStart StartFromPlayData(const cSaveData& play, const cStageData& stage, int seed, int players) {
  cStageStart start;
  start.nSeed = seed;
  if (play.m_bClearJump) start.jump = StartCell{play.m_nClearJumpA, play.m_nClearJumpB, play.m_nClearJumpC};
  for (int i = 0; i < players && stage.m_bRestoreCarryOver; ++i) {
    CarriedStatus& carried = start.vecCarried.emplace_back();
    carried.nHp = play.CarriedValue(i, SAVE_CARRY_HP);
    carried.nSp = play.CarriedValue(i, SAVE_CARRY_SP);
  }
  return start;
}

}  // namespace

void cStageScene::SetupStage(bool bRestart, bool bFresh) {
  m_bStageReady = false;
  try {
    // Emptied first: a replay whose file is gone fades out over no objects.
    m_Stage.ClearObjects();
    cStageData& stage = m_Stage.Data();
    if (bRestart && ReplayPlaysBack()) {
      // The replay's stage and play data as its attempt began, read again from its file. A file
      // gone meanwhile ends the play-back at the title.
      if (!m_Session.LoadReplayFile(m_Session.m_strStageFile.c_str())) {
        cSceneManager::m_nNextScene = SCENE_TITLE;
        m_nStep = 0;
        m_nPhase = PLAYPHASE_FADEOUT;
        return;
      }
    } else if (bRestart) {
      stage.CopySettings(m_Session.m_StageDataLoaded);
      const int hero = stage.FindHeroIndex();
      // m_bKeepHeroOnRestart: a command's change of the hero outlives a restart.
      if (!g_SystemData.KeepHeroOnRestart() && hero >= 0)
        stage.m_vecChara[static_cast<std::size_t>(hero)] = m_Session.m_HeroCharaData;
    }

    // A replay repeats its attempt's random numbers and the version rules of the kit it was made with.
    m_Session.m_nReplayPlayVer = ReplayPlaysBack() ? m_Session.m_Replay.m_nFileVersion : 0;
    const int seed = ReplayPlaysBack() ? m_Session.m_Replay.m_nSeed : static_cast<int>(plat::TimeGetTime());
    if (ReplayPlaysBack())
      m_Session.m_Replay.m_nIndexA = m_Session.m_Replay.m_nRunPosA = m_Session.m_Replay.m_nIndexB =
          m_Session.m_Replay.m_nRunPosB = 0;
    if (!ReplayPlaysBack() && g_SystemData.m_bReplay) {
      m_Session.m_PlayDataPrev = m_Session.m_PlayDataStageStart;
      m_Session.m_PlayDataStageStart = m_Session.m_PlayData;
      m_Session.m_Replay2 = m_Session.m_Replay;
      m_Session.m_Replay.SetDefaults();
      m_Session.m_Replay.m_nSeed = seed;
    }

    const int heroIndex = stage.FindHeroIndex();
    if (stage.m_bRestoreCarryOver && heroIndex >= 0)
      m_Session.m_PlayData.RestoreCarryOverStatus(0, stage.m_vecChara[static_cast<std::size_t>(heroIndex)], stage);
    StartStageMusic(bFresh);

    if (!m_Stage.Build(StartFromPlayData(m_Session.m_PlayData, stage, seed, m_Stage.PlayerCount()))) {
      std::string size;
      AppendFormat(size, "the map is %d x %d cells", stage.m_nWidth, stage.m_nHeight);
      FailSetup(kMapSizeInvalid, size);
      return;
    }
    m_nCaptionCount = m_nCaptionCount2 = 0;
    // The score of this stage starts anew; the totals of the stages before it stay, except in a
    // replay or a start file, where every start stands alone.
    m_Session.m_PlayData.m_nScore = 0;
    if (m_Session.m_nPlayMode == PLAYMODE_REPLAY || g_bDirectStart) m_Session.m_PlayData.ClearStageCounters();
    m_Session.m_PlayData.StoreRestartPoint();

    for (cInput& input : m_Session.m_Input) {
      input.ClearHistory();
      input.ResetTransitions();
    }
    g_MenuCursor.Reset();
    for (cBackgroundData& layer : stage.m_vecBackground) layer.m_dOffsetX = layer.m_dOffsetY = 0.0;
    if (nBpp == 8) {
      std::copy(BasePal, BasePal + 256, ScreenPal);
      if (lpDDPalette) lpDDPalette->SetEntries(0, 256, ScreenPal);
    }
    cSceneManager::m_nFps = stage.m_nFps;
    m_bStageReady = true;
    m_Stage.Start();
    DDSetVirtualBackBuffer(0);
  } catch (const std::bad_alloc&) {
    FailSetup(kSetupOutOfMemory, {});
  }
}

void cStageScene::StartStageMusic(bool bFresh) {
  const cStageData& stage = m_Stage.Data();
  const bool sameMusic = m_Session.m_PlayData.m_nBgmNo == stage.m_nBgm;
  if (bFresh) {
    if (!(stage.m_bBgmKeep && sameMusic))
      m_Stage.PlayBgm(stage.m_nBgm, stage.m_bBgmLoop);
    else if (stage.m_nBgm == 0)
      m_Stage.PlayBgm(0, stage.m_bBgmLoop);
  } else if (!sameMusic) {
    m_Stage.PlayBgm(stage.m_nBgm, stage.m_bBgmLoop);
  }
  cSceneManager::m_nLastBgm = 0;
}

void cStageScene::RestartStage(bool bFresh) {
  SetupStage(true, bFresh);
  if (m_bStageReady) m_nPhase = PLAYPHASE_CAPTION;
}

void cStageScene::FailSetup(const char* text, const std::string& damage) {
  // The stage stays half built: no frame of it may run.
  m_bStageReady = false;
  // The box and the run log name the stage file, and what is wrong with it when the file is at fault.
  const std::string& file = m_Stage.Data().m_strFilePath;
  if (!damage.empty()) plat::NoteFileDamage(file, damage);
  ReportError(kSetupFailedIn, text, file.c_str());
  // A play begun from a stage file (a test play, a start file) is the whole run: the run failed.
  if (g_bDirectStart) g_bPlayFailed = 1;
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

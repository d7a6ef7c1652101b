// The stage set-up: every stage start builds the run-time stage from the loaded stage data.
#include <algorithm>
#include <new>

#include "data/FlowEnums.h"
#include "data/InputDirection.h"
#include "data/Replay.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/SystemData.h"
#include "gfx/Device.h"
#include "gfx/Palette.h"
#include "gfx/Present.h"
#include "platform/Clock.h"
#include "platform/Message.h"
#include "platform/SjisLiteral.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/ui/MesBox.h"
#include "shell/Random.h"
#include "shell/Timing.h"
#include "stage/objects/Chara.h"
#include "stage/objects/Item.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/Player.h"
#include "stage/map/ScrollAxis.h"
#include "stage/shots/ShotList.h"

namespace {

constexpr const auto& kSetupOutOfMemory = "メモリ不足により、ステージの初期設定に失敗しました！"_sj;
constexpr const auto& kMapSizeInvalid = "ステージの大きさが不正なため、ステージの初期設定に失敗しました！"_sj;
constexpr int kTimeUnlimited = 999;
constexpr int kMaxBoxSize = cScrollAxis::kMaxStageCells * cScrollAxis::kCellSize;
constexpr int kFrameColours = 8;

bool AnyMargin(const cViewMargin& m) { return m.m_nLeft || m.m_nRight || m.m_nTop || m.m_nBottom; }

// Shots are hit-tested in n steps of a frame spread over its steps (every step without a limit);
// the last step is flagged too when fewer than n fell on distinct steps.
std::vector<int> ShotHitSteps(int steps, int n) {
  std::vector<int> flags(static_cast<std::size_t>(std::max(steps, 1)), n > 0 ? 0 : 1);
  if (n <= 0) return flags;
  int set = 0;
  for (long long j = 0;; ++j) {
    const long long index = j * static_cast<long long>(flags.size()) / n;
    if (index >= static_cast<long long>(flags.size())) break;
    flags[static_cast<std::size_t>(index)] = 1;
    ++set;
  }
  if (set < n) flags.back() = 1;
  return flags;
}

// The stage's sizes and colours that objects compute with, held where they would overflow.
void HoldPlayValues(cStageData& stage) {
  // A box beyond the largest world would overflow the sizes scaled from it: held to that world's size.
  for (std::int32_t* size :
       {&stage.m_nHeroWalkW, &stage.m_nHeroWalkH, &stage.m_nHeroFlyW, &stage.m_nHeroFlyH, &stage.m_nHeroBodyWalkW,
        &stage.m_nHeroBodyWalkH, &stage.m_nHeroBodyFlyW, &stage.m_nHeroBodyFlyH, &stage.m_nHeroShotBoxW,
        &stage.m_nHeroShotBoxH, &stage.m_nHeroBox2W, &stage.m_nHeroBox2H, &stage.m_nItemBoxW, &stage.m_nItemBoxH,
        &stage.m_nCharaWalkW, &stage.m_nCharaWalkH, &stage.m_nCharaFlyW, &stage.m_nCharaFlyH, &stage.m_nCharaBodyWalkW,
        &stage.m_nCharaBodyWalkH, &stage.m_nCharaBodyFlyW, &stage.m_nCharaBodyFlyH, &stage.m_nCharaShotBoxW,
        &stage.m_nCharaShotBoxH, &stage.m_nCharaBox2W, &stage.m_nCharaBox2H})
    *size = std::clamp(*size, -kMaxBoxSize, kMaxBoxSize);
  // A colour beyond the eight hit-frame colours would overflow its palette number: held to the nearest of them.
  for (std::int32_t& colour : stage.m_anHeroFrameColor) colour = std::clamp(colour, 0, kFrameColours - 1);
}

}  // namespace

void cStageScene::SetupStage(bool bRestart, bool bFresh) {
  m_bStageReady = false;
  try {
    m_Stage.m_nFrameCount = 0;
    cShotList(m_Stage).Clear();
    for (CharaPtrList& group : m_Stage.m_vecCharaByGroup) group.clear();
    m_Stage.m_lstChara.Clear();
    m_Stage.m_lstItem.Clear();

    cStageData& stage = m_Stage.Data();
    if (bRestart && ReplayPlaysBack()) {
      // The replay's stage and play data as its attempt began, read again from its file. A file
      // gone meanwhile ends the play-back at the title.
      if (!g_Replay.LoadFile(g_strStageFile.c_str(), g_StageData, g_StageDataLoaded, g_PlayData)) {
        cSceneManager::m_nNextScene = SCENE_TITLE;
        m_nStep = 0;
        m_nPhase = PLAYPHASE_FADEOUT;
        return;
      }
    } else if (bRestart) {
      stage.CopySettings(g_StageDataLoaded);
      const int hero = stage.FindHeroIndex();
      // m_bKeepHeroOnRestart: a command's change of the hero outlives a restart.
      if (!g_SystemData.KeepHeroOnRestart() && hero >= 0)
        stage.m_vecChara[static_cast<std::size_t>(hero)] = g_HeroCharaData;
    }

    // A replay repeats its attempt's random numbers and the version rules of the kit it was made with.
    g_nReplayPlayVer = ReplayPlaysBack() ? g_Replay.m_nFileVersion : 0;
    if (ReplayPlaysBack()) {
      m_Stage.m_nRandSeed = g_Replay.m_nSeed;
      g_Replay.m_nIndexA = g_Replay.m_nRunPosA = g_Replay.m_nIndexB = g_Replay.m_nRunPosB = 0;
    } else {
      m_Stage.m_nRandSeed = static_cast<int>(plat::TimeGetTime());
    }
    if (!ReplayPlaysBack() && g_SystemData.m_bReplay) {
      g_PlayDataPrev = g_PlayDataStageStart;
      g_PlayDataStageStart = g_PlayData;
      g_Replay2 = g_Replay;
      g_Replay.SetDefaults();
      g_Replay.m_nSeed = m_Stage.m_nRandSeed;
    }
    m_Stage.m_Random.Seed(static_cast<unsigned int>(m_Stage.m_nRandSeed));

    const int heroIndex = stage.FindHeroIndex();
    if (stage.m_bRestoreCarryOver && heroIndex >= 0)
      g_PlayData.RestoreCarryOverStatus(0, stage.m_vecChara[static_cast<std::size_t>(heroIndex)]);

    const bool sameMusic = g_PlayData.m_nBgmNo == stage.m_nBgm;
    if (bFresh) {
      if (!(stage.m_bBgmKeep && sameMusic))
        m_Stage.PlayBgm(stage.m_nBgm, stage.m_bBgmLoop);
      else if (stage.m_nBgm == 0)
        m_Stage.PlayBgm(0, stage.m_bBgmLoop);
    } else if (!sameMusic) {
      m_Stage.PlayBgm(stage.m_nBgm, stage.m_bBgmLoop);
    }
    cSceneManager::m_nLastBgm = 0;

    m_Stage.m_nNextCharaId = m_Stage.m_nNextItemId = m_Stage.m_nNextShotId = 0;
    HoldPlayValues(stage);
    stage.SetHitLevel(stage.m_nHitLevel);
    SetupScrollAxes(m_Stage.m_ScrollX, m_Stage.m_ScrollY, stage);
    // A stage without cells, or one whose map would not fit, cannot be played.
    if (stage.m_nWidth < 1 || stage.m_nHeight < 1 || !m_Stage.SetupMapBlocks(stage)) {
      FailSetup(kMapSizeInvalid);
      return;
    }

    m_Stage.m_vecPlayer.Clear();
    for (int i = 0; i < m_Stage.m_nPlayerCount && heroIndex >= 0; ++i) {
      cCharaData& definition = stage.m_vecChara[static_cast<std::size_t>(heroIndex)];
      int cellX = definition.m_sCellX, cellY = definition.m_sCellY;
      if (g_PlayData.m_bClearJump) {
        definition.m_cFacing = static_cast<std::int8_t>(g_PlayData.m_nClearJumpC);
        cellX = g_PlayData.m_nClearJumpA;
        cellY = g_PlayData.m_nClearJumpB;
      }
      cPlayer* hero = m_Stage.NewPlayer();
      if (!hero) break;
      hero->Setup(m_Stage.m_nNextCharaId++, definition, (definition.m_sCellX + 10) * 32 + 16,
                  (definition.m_sCellY + 10) * 32 + 16);
      hero->SetBlockPos(cellX, cellY, 1);
      const double offX = definition.GetPlaceOffsetX(0, definition.m_cFacing);
      const double offY = definition.GetPlaceOffsetY(0, definition.m_cFacing);
      hero->m_dX += offX;
      hero->m_dRight += offX;
      hero->m_dY += offY;
      hero->m_dBottom += offY;
      if (stage.m_bRestoreCarryOver) g_PlayData.GetCarryOverValues(i, hero->m_nHp, hero->m_nSp);
      hero->m_Anime.Set(hero->m_bFly ? 2 : 0, 1);
    }
    if (!m_Stage.m_vecPlayer.empty()) {
      cPlayer& hero = m_Stage.m_vecPlayer[0];
      m_Stage.m_ScrollX.CentreOn(hero.m_dX, hero.m_nWidth);
      m_Stage.m_ScrollY.CentreOn(hero.m_dY, hero.m_nHeight);
      hero.UpdateScreenRect();
      if (hero.m_CharaData.m_cSightShape != SIGHT_ALL)
        MakeSightMask(m_Stage.m_Sight, hero.m_nSight, hero.m_CharaData.m_cSightShape);
      else
        m_Stage.m_Sight.Release();
    }

    // S1 to S1000 at their own indices, so S1000 is a valid variable.
    m_Stage.m_StageVar.assign(m_Stage.kStageVars + 1, 0);

    std::vector<char> itemUsed(stage.m_vecItem.size(), 0);
    for (const cCharaData& placed : stage.m_vecChara) {
      if (placed.m_cOperatedBy == 0) continue;
      const int carried = placed.m_nPlaceValue;
      if (carried < 0 || static_cast<std::size_t>(carried) >= stage.m_vecItem.size()) {
        m_Stage.PlaceChara(placed.m_sCellX, placed.m_sCellY, m_Stage.m_nNextCharaId, placed, nullptr);
        continue;
      }
      cItemData itemData = stage.m_vecItem[static_cast<std::size_t>(carried)];
      // Carried, it lives in the character and never enters the item list.
      cItem item;
      item.m_lpStage = &m_Stage;
      item.Setup(m_Stage.m_nNextItemId + 1, itemData, 1);
      itemUsed[static_cast<std::size_t>(carried)] = 1;
      m_Stage.PlaceChara(placed.m_sCellX, placed.m_sCellY, m_Stage.m_nNextCharaId, placed, &item);
    }
    for (std::size_t i = 0; i < stage.m_vecItem.size(); ++i)
      if (!itemUsed[i])
        m_Stage.PlaceItem(stage.m_vecItem[i].m_sCellX, stage.m_vecItem[i].m_sCellY, m_Stage.m_nNextItemId,
                  stage.m_vecItem[i]);

    auto enterGroup = [this](cCharaBase& chara) {
      if (chara.m_nBlockKind >= 0 && chara.m_nBlockKind < m_Stage.kGroups)
        m_Stage.m_vecCharaByGroup[static_cast<std::size_t>(chara.m_nBlockKind)].push_back(&chara);
    };
    for (cPlayer& hero : m_Stage.m_vecPlayer) enterGroup(hero);
    for (cChara& chara : m_Stage.m_lstChara) enterGroup(chara);

    m_Stage.m_bRemoveChara = AnyMargin(stage.m_ViewMargin[VIEWMARGIN_CHARA]);
    m_Stage.m_bRemoveBlockChara = AnyMargin(stage.m_ViewMargin[VIEWMARGIN_BLOCKCHARA]);
    m_Stage.m_bRemoveItem = AnyMargin(stage.m_ViewMargin[VIEWMARGIN_ITEM]);
    m_Stage.ReleaseMessageSurfaces();
    m_Stage.m_lstEffect.clear();
    m_Stage.ResetScreenEffects();
    m_Stage.ReleasePictureDisplay();

    m_Stage.m_vecShotHitStep = ShotHitSteps(stage.m_nStepsPerFrame, stage.m_nShotHitsPerFrame);

    m_Stage.m_nStageEnd = STAGEEND_NONE;
    // A clear by another way than the command must not follow an earlier stage's command.
    m_Stage.m_nNextStageNo = 0;
    m_Stage.m_strNextStage.clear();
    m_nCaptionCount = m_nCaptionCount2 = 0;
    if (stage.m_bTimeLimit) {
      m_Stage.m_bTimeStopped = 0;
      m_Stage.m_nTimeLeft = std::clamp(stage.m_nTimeLimit, 0, kTimeUnlimited);
    } else {
      m_Stage.m_nTimeLeft = kTimeUnlimited;
      m_Stage.m_bTimeStopped = 1;
    }
    m_Stage.m_nPlayFrames = m_Stage.m_nPlayTime = 0;
    m_Stage.m_vecActiveFlag.assign(m_Stage.kActivationGroups, 0);
    m_Stage.m_nLogicStep = m_Stage.m_nStepCount = 0;
    // The score of this stage starts anew; the totals of the stages before it stay, except in a
    // replay or a start file, where every start stands alone.
    g_PlayData.m_nScore = 0;
    if (cSceneManager::m_nPlayMode == PLAYMODE_REPLAY || g_bDirectStart) g_PlayData.ClearStageCounters();
    g_PlayData.StoreRestartPoint();

    for (cInput& input : g_Input) {
      input.ClearHistory();
      input.ResetTransitions();
    }
    g_MenuCursor.Reset();
    CountEvery(m_Stage.m_nSecondCount, 0, static_cast<DWORD>(std::max(stage.m_nFps, 1)));
    for (cBackgroundData& layer : stage.m_vecBackground) layer.m_dOffsetX = layer.m_dOffsetY = 0.0;
    if (nBpp == 8) {
      std::copy(BasePal, BasePal + 256, ScreenPal);
      if (lpDDPalette) lpDDPalette->SetEntries(0, 256, ScreenPal);
    }
    cSceneManager::m_nFps = stage.m_nFps;

    for (cPlayer& hero : m_Stage.m_vecPlayer) hero.InitRefs(nullptr);
    for (cChara& chara : m_Stage.m_lstChara) chara.InitRefs(nullptr);
    m_bStageReady = true;
    RunStageStartTriggers();
    m_Stage.m_bShowStatus = stage.m_bSetupSwitch;
    DDSetVirtualBackBuffer(0);
  } catch (const std::bad_alloc&) {
    FailSetup(kSetupOutOfMemory);
  }
}

void cStageScene::RestartStage(bool bFresh) {
  SetupStage(true, bFresh);
  if (m_bStageReady) m_nPhase = PLAYPHASE_CAPTION;
}

void cStageScene::FailSetup(const char* text) {
  // The stage stays half built: no frame of it may run.
  m_bStageReady = false;
  ErrorBoxF("%s", text);
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

void cStageScene::RunStageStartTriggers() {
  // m_bStartTriggerAll: every character starts, not only the ones whose conditions hold.
  const bool all = g_SystemData.StartTriggerAll();
  if (!all) UpdateAppearance();
  for (cPlayer& hero : m_Stage.m_vecPlayer) hero.RunFlowByTriggerDefault(TRIGGER_STAGE_START);
  for (cChara& chara : m_Stage.m_lstChara) {
    if (!all && !chara.m_bExist) continue;
    chara.RunFlowByTriggerDefault(TRIGGER_STAGE_START);
    if (chara.m_bVanish) {
      m_Stage.RemoveChara(chara);
    } else if (chara.m_nHp <= 0) {
      KillChara(chara);
      m_Stage.RemoveChara(chara);
    }
  }
  UpdateAppearance();
}

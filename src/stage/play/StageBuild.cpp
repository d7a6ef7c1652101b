// The stage's build: every start of a stage makes its world anew from the stage data and a small start value, then runs the stage-start triggers.
#include <algorithm>

#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "shell/Timing.h"
#include "stage/Stage.h"
#include "stage/map/ScrollAxis.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/play/StageStart.h"
#include "stage/shots/ShotList.h"

namespace {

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
       {&stage.m_nHeroWalkW,     &stage.m_nHeroWalkH,     &stage.m_nHeroFlyW,       &stage.m_nHeroFlyH,
        &stage.m_nHeroBodyWalkW, &stage.m_nHeroBodyWalkH, &stage.m_nHeroBodyFlyW,   &stage.m_nHeroBodyFlyH,
        &stage.m_nHeroShotBoxW,  &stage.m_nHeroShotBoxH,  &stage.m_nHeroBox2W,      &stage.m_nHeroBox2H,
        &stage.m_nItemBoxW,      &stage.m_nItemBoxH,      &stage.m_nCharaWalkW,     &stage.m_nCharaWalkH,
        &stage.m_nCharaFlyW,     &stage.m_nCharaFlyH,     &stage.m_nCharaBodyWalkW, &stage.m_nCharaBodyWalkH,
        &stage.m_nCharaBodyFlyW, &stage.m_nCharaBodyFlyH, &stage.m_nCharaShotBoxW,  &stage.m_nCharaShotBoxH,
        &stage.m_nCharaBox2W,    &stage.m_nCharaBox2H})
    *size = std::clamp(*size, -kMaxBoxSize, kMaxBoxSize);
  // A colour beyond the eight hit-frame colours would overflow its palette number: held to the nearest of them.
  for (std::int32_t& colour : stage.m_anHeroFrameColor) colour = std::clamp(colour, 0, kFrameColours - 1);
}

}  // namespace

void cStage::ClearObjects() {
  m_Clock.m_nFrameCount = 0;
  cShotList(*this).Clear();
  for (CharaPtrList& group : m_vecCharaByGroup) group.clear();
  m_lstChara.Clear();
  m_lstItem.Clear();
}

bool cStage::Build(const cStageStart& start) {
  ClearObjects();
  m_bClearedInStep = false;
  m_nRandSeed = start.nSeed;
  m_Random.Seed(static_cast<unsigned int>(m_nRandSeed));

  cStageData& stage = Data();
  m_Ids.m_nNextCharaId = m_Ids.m_nNextItemId = m_Ids.m_nNextShotId = 0;
  HoldPlayValues(stage);
  stage.SetHitLevel(stage.m_nHitLevel);
  SetupScrollAxes(m_Camera.m_ScrollX, m_Camera.m_ScrollY, stage);
  // A stage without cells, or one whose map would not fit, cannot be played.
  if (stage.m_nWidth < 1 || stage.m_nHeight < 1 || !SetupMapBlocks(stage)) return false;

  PlacePlayers(start);
  // S1 to S1000 at their own indices, so S1000 is a valid variable.
  m_StageVar.assign(kStageVars + 1, 0);
  PlaceStageObjects();

  m_bRemoveChara = AnyMargin(stage.m_ViewMargin[VIEWMARGIN_CHARA]);
  m_bRemoveBlockChara = AnyMargin(stage.m_ViewMargin[VIEWMARGIN_BLOCKCHARA]);
  m_bRemoveItem = AnyMargin(stage.m_ViewMargin[VIEWMARGIN_ITEM]);
  ReleaseMessageSurfaces();
  m_lstEffect.clear();
  ResetScreenEffects();
  ReleasePictureDisplay();

  m_Plan.m_vecShotHitStep = ShotHitSteps(stage.m_nStepsPerFrame, stage.m_nShotHitsPerFrame);

  m_Outcome.m_nStageEnd = STAGEEND_NONE;
  // A clear by another way than the command must not follow an earlier stage's command.
  m_Outcome.m_nNextStageNo = 0;
  m_Outcome.m_strNextStage.clear();
  if (stage.m_bTimeLimit) {
    m_TimeLimit.m_bTimeStopped = 0;
    m_TimeLimit.m_nTimeLeft = std::clamp(stage.m_nTimeLimit, 0, kTimeUnlimited);
  } else {
    m_TimeLimit.m_nTimeLeft = kTimeUnlimited;
    m_TimeLimit.m_bTimeStopped = 1;
  }
  m_Clock.m_nPlayFrames = m_Clock.m_nPlayTime = 0;
  m_vecActiveFlag.assign(kActivationGroups, 0);
  m_Clock.m_nLogicStep = m_Clock.m_nStepCount = 0;
  CountEvery(m_TimeLimit.m_nSecondCount, 0, static_cast<DWORD>(std::max(stage.m_nFps, 1)));

  for (cPlayer& hero : m_vecPlayer) hero.InitRefs(nullptr);
  for (cChara& chara : m_lstChara) chara.InitRefs(nullptr);
  return true;
}

void cStage::PlacePlayers(const cStageStart& start) {
  cStageData& stage = Data();
  const int heroIndex = stage.FindHeroIndex();
  m_vecPlayer.Clear();
  for (int i = 0; i < m_nPlayerCount && heroIndex >= 0; ++i) {
    cCharaData& definition = stage.m_vecChara[static_cast<std::size_t>(heroIndex)];
    int cellX = definition.m_sCellX, cellY = definition.m_sCellY;
    if (start.jump) {
      definition.m_cFacing = static_cast<std::int8_t>(start.jump->nFacing);
      cellX = start.jump->nCellX;
      cellY = start.jump->nCellY;
    }
    cPlayer* hero = NewPlayer();
    if (!hero) break;
    hero->Setup(m_Ids.m_nNextCharaId++, definition, (definition.m_sCellX + 10) * 32 + 16,
                (definition.m_sCellY + 10) * 32 + 16);
    hero->SetBlockPos(cellX, cellY, 1);
    const double offX = definition.GetPlaceOffsetX(0, definition.m_cFacing);
    const double offY = definition.GetPlaceOffsetY(0, definition.m_cFacing);
    hero->m_dX += offX;
    hero->m_dRight += offX;
    hero->m_dY += offY;
    hero->m_dBottom += offY;
    if (static_cast<std::size_t>(i) < start.vecCarried.size()) {
      const CarriedStatus& carried = start.vecCarried[static_cast<std::size_t>(i)];
      if (carried.nHp) hero->m_nHp = *carried.nHp;
      if (carried.nSp) hero->m_nSp = *carried.nSp;
    }
    hero->m_Anime.Set(hero->m_bFly ? 2 : 0, 1);
  }
  if (m_vecPlayer.empty()) return;
  cPlayer& hero = m_vecPlayer[0];
  m_Camera.m_ScrollX.CentreOn(hero.m_dX, hero.m_nWidth);
  m_Camera.m_ScrollY.CentreOn(hero.m_dY, hero.m_nHeight);
  hero.UpdateScreenRect();
  if (hero.m_CharaData.m_cSightShape != SIGHT_ALL)
    MakeSightMask(m_Screen.m_Sight, hero.m_nSight, hero.m_CharaData.m_cSightShape);
  else
    m_Screen.m_Sight.Release();
}

void cStage::PlaceStageObjects() {
  cStageData& stage = Data();
  std::vector<char> itemUsed(stage.m_vecItem.size(), 0);
  for (const cCharaData& placed : stage.m_vecChara) {
    if (placed.m_cOperatedBy == 0) continue;
    const int carried = placed.m_nPlaceValue;
    if (carried < 0 || static_cast<std::size_t>(carried) >= stage.m_vecItem.size()) {
      PlaceChara(placed.m_sCellX, placed.m_sCellY, m_Ids.m_nNextCharaId, placed, nullptr);
      continue;
    }
    cItemData itemData = stage.m_vecItem[static_cast<std::size_t>(carried)];
    // Carried, it lives in the character and never enters the item list.
    cItem item;
    item.m_lpStage = this;
    item.Setup(m_Ids.m_nNextItemId + 1, itemData, 1);
    itemUsed[static_cast<std::size_t>(carried)] = 1;
    PlaceChara(placed.m_sCellX, placed.m_sCellY, m_Ids.m_nNextCharaId, placed, &item);
  }
  for (std::size_t i = 0; i < stage.m_vecItem.size(); ++i)
    if (!itemUsed[i])
      PlaceItem(stage.m_vecItem[i].m_sCellX, stage.m_vecItem[i].m_sCellY, m_Ids.m_nNextItemId, stage.m_vecItem[i]);

  auto enterGroup = [this](cCharaBase& chara) {
    if (chara.m_nBlockKind >= 0 && chara.m_nBlockKind < kGroups)
      m_vecCharaByGroup[static_cast<std::size_t>(chara.m_nBlockKind)].push_back(&chara);
  };
  for (cPlayer& hero : m_vecPlayer) enterGroup(hero);
  for (cChara& chara : m_lstChara) enterGroup(chara);
}

void cStage::Start() {
  // m_bStartTriggerAll: every character starts, not only the ones whose conditions hold.
  const bool all = g_SystemData.StartTriggerAll();
  if (!all) UpdateAppearance();
  for (cPlayer& hero : m_vecPlayer) hero.RunFlowByTriggerDefault(TRIGGER_STAGE_START);
  for (cChara& chara : m_lstChara) {
    if (!all && !chara.m_bExist) continue;
    chara.RunFlowByTriggerDefault(TRIGGER_STAGE_START);
    if (chara.m_bVanish) {
      RemoveChara(chara);
    } else if (chara.m_nHp <= 0) {
      KillChara(chara);
      RemoveChara(chara);
    }
  }
  UpdateAppearance();
  m_Plan.m_bShowStatus = Data().m_bSetupSwitch;
}

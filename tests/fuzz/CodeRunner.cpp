// Fuzzes the expression language: the input is one statement, run for a character with a hero and targets 1 and 3 under both settings of the language's options; every status and variable must stay in its range and the result must say whether the statement failed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "flow/code/Code.h"
#include "gfx/DD.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "stage/objects/chara/Targets.h"
#include "support/GameSession.h"
#include "support/TestStage.h"

namespace {

constexpr int kMaxValue = 999999;

void Check(bool holds) {
  if (!holds) std::abort();
}

int g_nBoxes = 0;
int g_nCloses = 0;

LRESULT CountCloses(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) ++g_nCloses;
  return 0;
}

// Boxes answered and counted; a main window that counts the close requests of guarded faults;
// graphics up, headless, for the hero's sight mask.
void SetUpOnce() {
  static const bool done = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Check(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0));
    plat::SetMessageBoxAnswerer([](const std::string&, const std::string&, UINT) {
      ++g_nBoxes;
      return IDOK;
    });
    g_hWnd = plat::CreateWindow(CountCloses);
    return true;
  }();
  (void)done;
}

void CheckRange(int value, int min, int max) { Check(value >= min && value <= max); }

void CheckChara(const cCharaBase& c) {
  const cCharaData& d = c.m_CharaData;
  CheckRange(d.m_nMaxHp, 1, kMaxValue);
  CheckRange(d.m_nMaxSp, 1, kMaxValue);
  CheckRange(c.m_nHp, 0, d.m_nMaxHp);
  CheckRange(c.m_nSp, 0, d.m_nMaxSp);
  for (int v : c.m_vecVar) CheckRange(v, -kMaxValue, kMaxValue);
  CheckRange(d.m_cCharaId, 0, 99);
  CheckRange(d.m_cZOrder, 0, 7);
  CheckRange(d.m_sMarkNumber, 0, 119);
  CheckRange(d.m_cSightRange, 0, 40);
  CheckRange(d.m_nBodyPower, -kMaxValue, kMaxValue);
  CheckRange(d.m_cBodyImpact, -20, 20);
  CheckRange(d.m_nDefence, 0, kMaxValue);
  CheckRange(d.m_cImpactResist, 0, 20);
  CheckRange(d.m_sStopEase, 0, 200);
  CheckRange(d.m_nScore, -kMaxValue, kMaxValue);
}

// A stage with the running character, its targets 1 and 3, and the hero. Built once (a stage is
// costly to make) and put back before every statement, so each input runs on the same state.
class Stub {
 public:
  Stub() : m_Stage({.charaBox = 32, .map = true}) {
    m_Def.m_nMaxHp = 100;
    m_Def.m_nMaxSp = 50;
    m_Def.m_cOperatedBy = 1;
    self = &Add(1);
    SetTarget(*self, 0, &Add(2), 0);
    SetTarget(*self, 2, &Add(3), 0);
    hero = m_Stage.Stage().NewPlayer();
    hero->ResetFromData(&m_Def, 0, 0, 0);
    hero->m_nOperation = 0;
    m_vecPlaced.push_back(hero);
  }

  void Reset() {
    cStage& scene = m_Stage.Stage();
    scene.StageVars().assign(cStage::kStageVars + 1, 0);
    GameSession().m_PlayData.m_CommonVar.assign(SAVE_COMMONVAR_COUNT, 0);
    GameSession().m_PlayData.m_nScore = 100;
    GameSession().m_PlayData.m_nLives = 3;
    scene.TimeLimit().m_nTimeLeft = 300;
    scene.Data().m_nAutoScrollSpeedX = scene.Data().m_nAutoScrollSpeedY = 0;
    scene.StepFlags().m_bHpChanged = 0;
    double x = 400;
    for (cCharaBase* chara : m_vecPlaced) {
      chara->m_CharaData = m_Def;
      chara->m_nHp = m_Def.m_nMaxHp;
      chara->m_nSp = m_Def.m_nMaxSp;
      chara->m_vecVar.assign(cCharaBase::kVars, 0);
      chara->m_nSight = 0;
      chara->m_dX = x;
      chara->m_dY = 400;
      chara->FixPosX();
      chara->FixPosY();
      chara->UpdateScreenRect();
      x += 100;
    }
  }

  int Run(std::string_view text) { return RunCode(m_Stage.Stage(), text, *self); }

  void CheckAll() {
    cStage& scene = m_Stage.Stage();
    for (const cCharaBase* chara : m_vecPlaced) CheckChara(*chara);
    for (int v : scene.StageVars()) CheckRange(v, -kMaxValue, kMaxValue);
    for (int v : GameSession().m_PlayData.m_CommonVar) CheckRange(v, -kMaxValue, kMaxValue);
    CheckRange(scene.TimeLimit().m_nTimeLeft, 0, 999);
    CheckRange(scene.Data().m_nAutoScrollSpeedX, -480, 480);
    CheckRange(scene.Data().m_nAutoScrollSpeedY, -480, 480);
    CheckRange(GameSession().m_PlayData.m_nScore, 0, kMaxValue);
    CheckRange(GameSession().m_PlayData.m_nLives, 0, 99);
  }

 private:
  cChara& Add(int id) {
    cChara& chara = m_Stage.Stage().NewChara();
    cCharaData copy = m_Def;
    chara.Setup(id, copy, nullptr, 0, 0, 0);
    chara.m_bExist = 1;
    m_vecPlaced.push_back(&chara);
    return chara;
  }

  TestStage m_Stage;
  cCharaData m_Def;
  std::vector<cCharaBase*> m_vecPlaced;
  cChara* self = nullptr;
  cPlayer* hero = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  static Stub stub;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int option = 0; option < 2; ++option) {
    stub.Reset();
    g_SystemData.m_bLegacyCode752 = option;
    g_SystemData.m_bLegacyCode896 = option;
    const int boxesBefore = g_nBoxes, closesBefore = g_nCloses;
    const int ran = stub.Run(text);
    // 0 exactly when the statement failed; every box is a failure's.
    Check(ran == (g_bCodeError ? 0 : 1));
    Check(ran == 0 || g_nBoxes == boxesBefore);
    stub.CheckAll();
    plat::MSG msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    // Only a variable's number or an operator at an end of the list is a guarded fault that
    // asks the program to close.
    Check(g_nCloses == closesBefore || text.find_first_of("CS=+-*/%") != std::string_view::npos);
  }
  return 0;
}

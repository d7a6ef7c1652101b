// The waits of a command inside a logic step: thWaitDraw draws the frozen stage until the wait is over, thRanking the ranking page after a ranking entry, each while the game thread blocks in cThread::Wait (see cWaitCtrl for who owns what meanwhile).
#include "data/system/SystemData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "gfx/device/Device.h"
#include "gfx/device/GraphicsOwner.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "platform/window/Message.h"
#include "scene/RankDraw.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/Report.h"
#include "shell/WorkerThreads.h"
#include "sound/PlaySe.h"

namespace {

constexpr int kRankX = 184, kRankY = 64;
constexpr std::int16_t kButton1 = 0x01, kButton4 = 0x08;
constexpr int kLatchAll = 0xFF;
constexpr int SE_WAIT_MESSAGE_END = 12, SE_RANK_KIND = 6;
// Takes every message of the thread's queue without dispatching it: false on WM_QUIT, and when
// the close's stop or the thread's own stop request came. The stops are looked at first and
// whether the window is active or not: a WM_QUIT posted before the thread made its queue is lost,
// and an inactive window draws no frame that could notice the close later. The start handshake
// and anything else are dropped.
bool TakeMessages(const cStageScene& play) {
  if (play.Stopped()) return false;
  plat::MSG msg;
  while (plat::PeekMessage(msg))
    if (msg.message == WM_QUIT) return false;
  return true;
}

// Paces the frame and restores a lost display; a display that cannot be restored closes the
// program (the close ends this thread).
void BeginFrame() {
  g_SceneManager.WaitNextFrame();
  if (!g_SceneManager.RestoreLostSurfaces()) plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

// A private copy of the input for a wait: history, transitions, direction and buttons cleared, so
// the game's own input is as it was when the wait began. The buttons held as the wait begins go
// in as the last frame's, so that a key held since before it must be let go and pressed anew: the
// press that ended one message must not end the next one too.
std::vector<cInput> WaitInput(const std::vector<cInput>& records) {
  std::vector<cInput> input = records;
  if (input.empty()) return input;
  cInput& in = input[0];
  in.ClearHistory();
  in.ResetTransitions();
  in.ClearDirection();
  in.ClearButtons();
  g_SceneManager.UpdateInput(input);
  in.PushInputHistory();
  in.ClearButtons();
  return input;
}

unsigned WaitDrawThreadProc(void* scene) {
  cStageScene& play = *static_cast<cStageScene*>(scene);
  if (play.m_Stage.CloseDecided()) return 0;
  const cGraphicsClaim claim;
  std::vector<cInput> input = WaitInput(play.m_Stage.Session().m_Input);
  if (input.empty()) input.emplace_back();
  while (TakeMessages(play)) {
    if (!g_bAppActive) {
      plat::Sleep(1);
      continue;
    }
    BeginFrame();
    if (!play.WaitTurn(input)) break;
    g_SceneManager.EndFrame();
  }
  return 1;
}

unsigned RankingThreadProc(void* scene) {
  cStageScene& play = *static_cast<cStageScene*>(scene);
  const cGraphicsClaim claim;
  cPlaySession& session = play.m_Stage.Session();
  session.m_PlayData.StepRankKind(session.m_nPlayMode, 0);
  while (TakeMessages(play)) {
    if (!g_bAppActive) {
      plat::Sleep(1);
      continue;
    }
    BeginFrame();
    if (!play.RankingTurn()) break;
    g_SceneManager.EndFrame();
  }
  return 1;
}

// Runs the drawing thread over the scene and waits for its end. A game thread being stopped
// starts none, and a wait its stop ended counts as aborted.
int RunDrawingThread(cThread& thread, unsigned (*proc)(void*), cStageScene& scene, bool bHandshake) {
  if (plat::IsStopRequested()) return 0;
  if (!thread.Create(proc, &scene)) {
    ReportPrintf("no thread for a wait");
    return 0;
  }
  if (bHandshake) StartHandshake(thread);
  thread.Wait();
  return scene.Stopped() ? 0 : 1;
}

}  // namespace

int cStageScene::RunWait(int mode, int bWaitButton, int frames, int bNoLeadIn, bool bHandshake) {
  m_Stage.WaitCtrl().Set(mode, bWaitButton, frames, bNoLeadIn);
  if (m_Stage.CloseDecided()) return 0;
  return RunDrawingThread(thWaitDraw, WaitDrawThreadProc, *this, bHandshake);
}

int cStageScene::ShowRanking() { return RunDrawingThread(thRanking, RankingThreadProc, *this, true); }

int cStageScene::WaitTurn(std::vector<cInput>& input) {
  g_SceneManager.UpdateInput(input);
  cInput& in = input[0];
  in.PushInputHistory();
  in.UpdateButtonLatch(kLatchAll);
  // A replay saved from the frozen stage takes the turn.
  if (CheckReplaySaveKeys()) return 1;
  cWaitCtrl& wait = m_Stage.WaitCtrl();
  if (wait.m_nLeadIn > 0) {
    --wait.m_nLeadIn;
  } else if (wait.m_bWaitButton) {
    // The key must be pressed anew: down in the last frame is a press that began before.
    if (!(in.GetInputAgo(1, 1) & kButton1) && (in.m_wButton & kButton1)) {
      PlaySystemSe(wait.m_nMode == WAITMODE_MESSAGE ? SE_WAIT_MESSAGE_END : SE_DECIDE);
      // The hero must not act on the press that ended the wait.
      m_bReleaseButtons = 1;
      return 0;
    }
  } else if (--wait.m_nFrames < 0) {
    return 0;
  }
  ShowFrame(kFrozenFrame);
  return 1;
}

int cStageScene::RankingTurn() {
  const int mode = m_Session.m_nPlayMode;
  g_SceneManager.UpdateInput(m_Session.m_Input);
  if (m_Session.m_Input.empty()) return 0;
  cInput& in = m_Session.m_Input[0];
  in.UpdateButtonLatch(kLatchAll);
  in.UpdateKeyRepeat();
  if (in.m_wButton & kButton1) {
    PlaySystemSe(SE_DECIDE);
    return 0;
  }
  if ((in.m_wButton & kButton4) && g_SystemData.GetRankKindCount(mode) >= 2) {
    PlaySystemSe(SE_RANK_KIND);
    m_Session.m_PlayData.StepRankKind(mode, 1);
  }
  ShowFrame(kFrozenFrame);
  const int kind = m_Session.m_PlayData.m_nRankKind;
  const int marked = kind >= 0 && kind < RANKKIND_COUNT ? m_vecResultRank[static_cast<std::size_t>(kind)] : -1;
  DrawStageRanking(g_RankSet, &BackBuffer, kRankX, kRankY, kind, marked, mode);
  return 1;
}

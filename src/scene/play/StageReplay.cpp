// The play scene's side of replays: the save keys, the input of a play frame recorded or played
// back, and the replay's start again.
#include "data/system/SystemData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/input/Keyboard.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/MainRequest.h"
#include "shell/MainWindow.h"
#include "sound/PlaySe.h"

namespace {
constexpr int kReplayNoticeFrames = 60;
}  // namespace

bool cStageScene::ReplayPlaysBack() const { return m_Session.m_nTitleSel == TITLE_REPLAY; }

// True only when a save was requested, and the callers then give up the rest of their frame. F1
// wins when both keys are down.
bool cStageScene::CheckReplaySaveKeys() {
  if (ReplayPlaysBack() || !g_SystemData.m_bReplay) return false;
  // Counts calls, not key presses: with a key held on an empty recording the buzzer sounds again
  // every 60 calls.
  if (m_nReplayNotice > 0) --m_nReplayNotice;
  WPARAM which = 0;
  if (plat::GetAsyncKeyState(plat::VK_F1) < 0)
    which = 0;
  else if (plat::GetAsyncKeyState(plat::VK_F2) < 0)
    which = 1;
  else
    return false;
  const cReplay& replay = which == 0 ? m_Session.m_Replay : m_Session.m_Replay2;
  if (replay.m_vecValueA.empty()) {
    if (m_nReplayNotice <= 0) {
      PlaySystemSe(SE_BUZZER);
      m_nReplayNotice = kReplayNoticeFrames;
    }
    return false;
  }
  PlaySystemSe(SE_DECIDE);
  SendRequest(WMU_SAVEREPLAY, which, 0);
  return true;
}

// False means the playback ended and the stage was restarted, so Play must not step it in this
// frame.
bool cStageScene::TakePlayInput() {
  cInput& input = m_Session.m_Input[0];
  if (ReplayPlaysBack()) {
    input.m_wDirection = input.m_wButton = 0;
    if (m_Session.m_Replay.Play(input)) {
      RestartReplay();
      return false;
    }
    input.m_nDirection = cInput::DirToNumpad(input.m_wDirection);
  } else {
    // Buttons still held from a menu stay masked until all are up once. Testing after the masking
    // would clear the flag at once.
    if (input.m_wButton == 0) m_bReleaseButtons = 0;
    if (m_bReleaseButtons) input.m_wButton = 0;
  }
  input.PushInputHistory();
  input.RecordTransitions();
  // Recorded after the masking, so the replay holds the buttons the stage really got.
  if (!ReplayPlaysBack() && g_SystemData.m_bReplay) m_Session.m_Replay.Record(input);
  return true;
}

// Reached both when the recording runs out and when the hero vanishes during playback.
void cStageScene::RestartReplay() {
  m_Session.m_PlayData.RestoreRestartPoint(1, m_Session.m_nPlayMode, g_bDirectStart);
  RestartStage(true);
}

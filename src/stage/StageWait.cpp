// A command's wait, handed to the scene that shows the stage.
#include "stage/PlayScene.h"

int cPlayScene::RunWait(int mode, int bWaitButton, int frames, int bNoLeadIn, bool bHandshake) {
  if (m_lpWaits) return m_lpWaits->RunWait(mode, bWaitButton, frames, bNoLeadIn, bHandshake);
  m_WaitCtrl.Set(mode, bWaitButton, frames, bNoLeadIn);
  return m_bAbort ? 0 : 1;
}

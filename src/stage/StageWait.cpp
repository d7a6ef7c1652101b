// A command's wait, handed to the scene that shows the stage.
#include "stage/Stage.h"

int cStage::RunWait(int mode, int bWaitButton, int frames, int bNoLeadIn, bool bHandshake) {
  if (m_lpWaits) return m_lpWaits->RunWait(mode, bWaitButton, frames, bNoLeadIn, bHandshake);
  m_WaitCtrl.Set(mode, bWaitButton, frames, bNoLeadIn);
  return m_bCloseDecided ? 0 : 1;
}

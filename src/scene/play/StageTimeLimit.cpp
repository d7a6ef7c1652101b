// The time left at the top of the screen and its warning sound in the last seconds.
#include "data/stage/StageData.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/text/Frame.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Timing.h"
#include "sound/PlaySe.h"

namespace {

constexpr int SE_TIME_WARNING = 13;

}  // namespace

void cStageScene::AdvanceTimeLimit(int live) {
  if (m_Stage.TimeLimit().m_bTimeStopped || !live || m_Stage.TimeLimit().m_nTimeLeft < 1 ||
      m_Stage.TimeLimit().m_nTimeLeft > m_Stage.Data().m_nTimeWarning)
    return;
  // The time limit's own count of frames starts a new second when it is back at 0.
  if (CountEvery(m_Stage.TimeLimit().m_nSecondCount, 2, static_cast<DWORD>(cSceneManager::m_nFps)))
    PlaySystemSe(SE_TIME_WARNING);
}

void cStageScene::DrawTimeLimit(DDSURFACEDATA* target) const {
  if (m_Stage.TimeLimit().m_bTimeStopped) return;
  DDDrawNumber(target, 272, 24, 32, 32, &g_SurfaceTable[SURFACE_WORD], 0, 160, 1, m_Stage.TimeLimit().m_nTimeLeft, 3,
               1);
}

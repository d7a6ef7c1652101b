// The pictures of the picture command and the effects, over the stage in list order: each frame's
// step takes out those whose time or animation has ended, and Draw shows the others.
#include "scene/play/StageScene.h"

void cStageScene::AdvancePictures(int front, int frozen) {
  for (auto it = m_Stage.ShownPictures().begin(); it != m_Stage.ShownPictures().end();) {
    if (it->picture.m_nSide == front && it->picture.Advance(m_Stage, frozen))
      it = m_Stage.ShownPictures().erase(it);
    else
      ++it;
  }
}

void cStageScene::DrawPictures(DDSURFACEDATA* target, int front) const {
  for (const ShownPicture& shown : m_Stage.ShownPictures())
    if (shown.picture.m_nSide == front) shown.picture.Draw(target, &shown.surface);
}

void cStageScene::AdvanceEffects(int frozen) {
  for (auto it = m_Stage.Effects().begin(); it != m_Stage.Effects().end();) {
    if (it->Advance(m_Stage, frozen))
      it = m_Stage.Effects().erase(it);
    else
      ++it;
  }
}

void cStageScene::DrawEffects(DDSURFACEDATA* target) const {
  for (const cEffect& effect : m_Stage.Effects()) effect.Draw(m_Stage, target);
}

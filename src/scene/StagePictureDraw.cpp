// The pictures of the picture command and the effects, drawn over the stage in list order; those whose time or animation has ended leave their lists.
#include "scene/StageScene.h"

void cStageScene::DrawPictures(DDSURFACEDATA* target, int front, int frozen) {
  for (auto it = m_lstPicture.begin(); it != m_lstPicture.end();) {
    if (it->picture.m_nSide == front && it->picture.Draw(target, &it->surface, frozen))
      it = m_lstPicture.erase(it);
    else
      ++it;
  }
}

void cStageScene::DrawEffects(DDSURFACEDATA* target, int frozen) {
  for (auto it = m_lstEffect.begin(); it != m_lstEffect.end();) {
    if (it->Draw(target, frozen))
      it = m_lstEffect.erase(it);
    else
      ++it;
  }
}

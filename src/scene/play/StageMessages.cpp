// The messages over the stage, in list order: each frame's step takes out those that ended (their time ran out, or the character they follow is gone), and Draw shows the others.
#include "scene/play/StageScene.h"

void cStageScene::AdvanceMessages(int frozen) {
  for (auto it = m_Stage.Messages().begin(); it != m_Stage.Messages().end();) {
    if (it->Advance(frozen))
      it = m_Stage.Messages().erase(it);
    else
      ++it;
  }
}

void cStageScene::DrawMessages(DDSURFACEDATA* target) const {
  for (const cMessage& message : m_Stage.Messages()) message.Draw(target);
}

// Under Direct3D each group of stage objects goes to the device as one batch of its textures, in
// drawing order, unless the game's data asks for them one by one.
#pragma once

#include "data/system/SystemData.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"

class ObjectBatch {
 public:
  ObjectBatch() : m_bOn(lpDTCon != nullptr && !g_SystemData.NoCharaBatch()) {
    if (m_bOn) DDBeginBatch(0);
  }
  ~ObjectBatch() {
    if (m_bOn) DDEndBatch();
  }
  ObjectBatch(const ObjectBatch&) = delete;
  ObjectBatch& operator=(const ObjectBatch&) = delete;

 private:
  bool m_bOn;
};

// Under Direct3D each group of stage objects goes to the device as one batch of its textures, in
// drawing order.
#pragma once

#include "gfx/Batch.h"
#include "gfx/Device.h"

class ObjectBatch {
 public:
  ObjectBatch() : m_bOn(lpDTCon != nullptr) {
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

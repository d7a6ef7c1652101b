// The look-up of one surface of a stage picture family.
#include "stage/draw/StagePictures.h"

DDSURFACEDATA* cStagePictures::At(const cPictureFamily& family, long long i) {
  if (i < 0 || i >= static_cast<long long>(family.m_vecSurface.size())) return nullptr;
  return &family.m_vecSurface[static_cast<std::size_t>(i)];
}

// The containers of the dedicated character bitmaps and the effect pictures, filled and emptied by the play scene.
#include "stage/StagePictures.h"

std::vector<DDSURFACEDATA> g_vecBmpExcSurface;
std::vector<DDSURFACEINFO> g_vecBmpExcInfo;
std::vector<DDSURFACEDATA> g_vecEffectSurface;
std::vector<DDSURFACEINFO> g_vecEffectInfo;

// The sword pictures' containers, filled and emptied by the play scene.
#include "stage/SwordPictures.h"

std::vector<DDSURFACEDATA> g_vecSwordSurface;
std::vector<DDSURFACEINFO> g_vecSwordInfo;

// The game fonts' digit strips and the scene's composed surfaces.
#include "scene/SceneSurfaces.h"

DDSURFACEDATA g_NumberSheets[GAME_FONT_COUNT];
std::vector<DDSURFACEDATA> g_SceneSurfaces;
std::vector<DDSURFACEINFO> g_SceneSurfaceInfo;

void ReleaseSceneSurfaces() {
  DDReleaseSurfaceVector(g_SceneSurfaces);
  g_SceneSurfaces.clear();
  g_SceneSurfaceInfo.clear();
}

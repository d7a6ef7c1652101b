// The one live scene: the makers of the scene types, the manager's making and end, switching and deletion.
#include <array>
#include <new>

#include "scene/SceneManager.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

namespace {

std::array<SceneFactory, SCENE_COUNT> g_SceneFactories{};

// The manager's own order of its scenes, options before play: DeleteScenes takes them so.
constexpr int kSceneOrder[SCENE_COUNT] = {SCENE_TITLE,       SCENE_WORLDMAP, SCENE_MAPMENU,
                                          SCENE_STAGESELECT, SCENE_OPTION,   SCENE_PLAY};
constexpr int kSwitchDeleteOrder[SCENE_COUNT] = {SCENE_TITLE,       SCENE_MAPMENU, SCENE_WORLDMAP,
                                                 SCENE_STAGESELECT, SCENE_PLAY,    SCENE_OPTION};

bool IsSceneType(int type) { return type >= 0 && type < SCENE_COUNT; }

}  // namespace

void RegisterScene(SceneType type, SceneFactory factory) {
  if (IsSceneType(type)) g_SceneFactories[static_cast<std::size_t>(type)] = factory;
}

cSceneManager::cSceneManager() : m_lpPrevSession(SetPlayedSession(&m_Session)) {}

cSceneManager::~cSceneManager() {
  DeleteScenes();
  SetPlayedSession(m_lpPrevSession);
}

cScene* cSceneManager::GetScene(int type) const { return IsSceneType(type) ? m_lpScenes[type].get() : nullptr; }

void cSceneManager::DeleteScene(int type) {
  // A scene made later in its place is another scene, whatever its address.
  if (m_lpShownScene == m_lpScenes[type].get()) ForgetShownFrame();
  m_lpScenes[type].reset();
}

void cSceneManager::DeleteScenes() {
  for (int type : kSceneOrder) DeleteScene(type);
}

bool cSceneManager::CanMake(int type) {
  if (IsSceneType(type) && g_SceneFactories[static_cast<std::size_t>(type)]) return true;
  if (type != m_nRefusedScene) ReportPrintf("Scene %d cannot be made: no maker is registered", type);
  m_nRefusedScene = type;
  return false;
}

void cSceneManager::KeepRunningScene() {
  for (int t : kSceneOrder)
    if (GetScene(t)) m_nScene = t;
}

void cSceneManager::CreateScene(int type) {
  SceneFactory factory = g_SceneFactories[static_cast<std::size_t>(type)];
  try {
    m_lpScenes[type] = factory(m_Session);
  } catch (const std::bad_alloc&) {
    OutOfMemoryBox();
    return;
  }
}

void cSceneManager::SwitchScene(int type) {
  const bool known = IsSceneType(type);
  // Refused before anything is deleted, so the running scene stays.
  if (known && !GetScene(type) && !CanMake(type)) {
    KeepRunningScene();
    return;
  }
  m_nRefusedScene = -1;
  for (int t : kSwitchDeleteOrder)
    if (t != type) DeleteScene(t);
  if (known && !GetScene(type)) CreateScene(type);
}

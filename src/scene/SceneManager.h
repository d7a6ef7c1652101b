// The scene manager: the game thread's frame, the one live scene, and the values scenes hand on.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "data/PlaySession.h"
#include "gfx/DDTypes.h"
#include "platform/Types.h"
#include "scene/Scene.h"

class cInput;
struct DDSURFACEDATA;

enum SceneType : int {
  SCENE_TITLE = 0,
  SCENE_WORLDMAP = 1,
  SCENE_MAPMENU = 2,
  SCENE_STAGESELECT = 3,
  SCENE_PLAY = 4,
  SCENE_OPTION = 5,
};
constexpr int SCENE_COUNT = 6;

// Makes the scene of one type, playing on the session it is handed.
using SceneFactory = std::unique_ptr<cScene> (*)(cPlaySession&);
// Scenes register their maker before the game thread starts; null takes it away again.
void RegisterScene(SceneType type, SceneFactory factory);

// What a still scene's frame shows, as the values its drawing reads beyond its fixed pictures:
// two frames of one scene with the same look are the same picture.
using SceneLook = std::array<std::intptr_t, 8>;

// DirectDraw full screen copies the back buffer instead of flipping (start-up sets it when
// vertical sync is off or the display refreshes below 60 Hz).
extern int g_bPresentByCopy;

class cSceneManager {
 public:
  // The game plays on this manager's session from its making to its end, when the session
  // played on before is played on again.
  cSceneManager();
  ~cSceneManager();
  cSceneManager(const cSceneManager&) = delete;
  cSceneManager& operator=(const cSceneManager&) = delete;

  // One frame on the game thread; 0 when lost surfaces cannot be restored (the program ends).
  int Frame();
  // Makes `type` the only existing scene; a type nobody registered is refused and the running
  // scene stays current.
  void SwitchScene(int type);
  void DeleteScenes();
  // True when a scene of the type can be made; otherwise the refusal goes to the run log.
  bool CanMake(int type);
  // The scene of a type, or null when it does not exist.
  cScene* GetScene(int type) const;

  // Also used by the pause and ranking threads while the game thread waits for them.
  void Present();
  // A frame's end: Present, then m_fnPresented.
  void EndFrame();
  void WaitNextFrame();
  bool RestoreLostSurfaces();
  void UpdateInput(std::vector<cInput>& input);
  static bool RestoreSurface(DDSURFACEDATA* lpSD);
  static bool RestoreSurface(std::vector<DDSURFACEDATA>& vecSD);
  static bool RestoreSurface(std::list<DDSURFACEDATA>& lstSD);

  // For the current scene's frame, before it draws: true when the frame would show just what
  // the last frame shown showed, so that the scene draws nothing and the frame, still paced,
  // shows nothing new. That is so when the last frame shown was this scene's own with the same
  // look, and the back buffer still holds it (presented by a copy), and nothing since has
  // changed what a frame shows: no display restore, no frame-rate text, no frame of another
  // thread, the same 8-bit palette. Otherwise false: the scene draws, and the frame is
  // remembered with its look once it is presented.
  bool KeepFrame(const SceneLook& look);

  // Scene music of a system-data slot; the same kept music is not asked for again.
  void RequestBgm(int nSetting, int bKeep, int nSlot);
  // RequestBgm with the music setting and keep flag the system data gives slot nSlot.
  void RequestSceneBgm(int nSlot);

  // SceneType running now. Written by the game thread; the window's close reads it (whether the
  // title shows) on the main thread.
  inline static std::atomic<int> m_nScene{SCENE_TITLE};
  inline static int m_nNextScene = SCENE_TITLE;  // chosen by a menu, taken by the fade-out
  inline static int m_nPrevScene = SCENE_TITLE;  // the scene left last
  inline static int m_nStageSelRow = 0;          // the stage select's last chosen row
  inline static int m_nStageSelTop = 0;          // and its last list top
  inline static int m_nFps = 0;                  // target frames per second of both frame gates
  inline static int m_nFadeSpeed = 0;            // fade step per frame of every scene
  inline static int m_nLastBgm = 0;              // music setting of the last scene-music request
  inline static int m_bLastBgmKeep = 0;          // and its keep flag
  inline static double m_dScaleX = 0.0;          // start-up sets both to 1.0
  inline static double m_dScaleY = 0.0;

  // Called at every frame's end (EndFrame) on the thread that ran it (the game thread or a
  // wait's); set only while no frame runs. A headless run paces its frames by it.
  std::function<void()> m_fnPresented;

  // The play session this manager owns, which every scene made is handed.
  cPlaySession& Session() { return m_Session; }

  // The last frame's statistics: frames per second and work time in ms.
  DWORD m_dwFps = 0;
  DWORD m_dwFrameTime = 0;

 private:
  cPlaySession m_Session;
  cPlaySession* m_lpPrevSession = nullptr;  // the session played on before this manager was made
  void DeleteScene(int type);
  void CreateScene(int type);
  // After a refused switch: the scene that exists stays current.
  void KeepRunningScene();
  void DrawFrameRate();
  // The play scene runs faster than the display refreshes: present without waiting for it.
  bool FastStage() const;
  // Whether the present copies the back buffer to the screen (which then still holds the frame).
  bool PresentsByCopy() const;
  // True unless an 8-bit display palette differs from the one of the frame shown.
  bool PaletteAsShown() const;
  void ForgetShownFrame() { m_lpShownScene = nullptr; }
  // The back end's end of frame; false when the frame could not be shown (a lost display).
  bool ShowFrame();

  std::unique_ptr<cScene> m_lpScenes[SCENE_COUNT];  // indexed by SceneType
  int m_nRefusedScene = -1;                         // logged once until another switch succeeds
  DWORD m_dwFrameTimes[16] = {};
  int m_nFrameTimePos = 0;
  DWORD m_dwFrameTimeAverage = 0;
  // The frame the screen shows: drawn by this scene with this look (null: another frame), with
  // this 8-bit palette. The game thread's own, like the frames.
  const cScene* m_lpShownScene = nullptr;
  SceneLook m_ShownLook{};
  PALETTEENTRY m_ShownPalette[256] = {};
  // This frame's look, when its scene gave one, and whether the scene kept the last frame.
  const cScene* m_lpLookScene = nullptr;
  SceneLook m_Look{};
  bool m_bKeepFrame = false;
};

extern cSceneManager g_SceneManager;

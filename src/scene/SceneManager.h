// The scene manager: one paced frame of the game thread and its presentation.
#pragma once

#include "platform/Types.h"

// What the graphics library adds to a frame once it has started.
struct SceneBackEnd {
  // DirectDraw: the frame waits for IsFrameTime itself and restores lost surfaces first
  // (0 = a restore failed). Direct3D: the present step paces.
  bool directDraw = true;
  int (*restoreLostSurfaces)() = nullptr;
  // Shows the back buffer; null: a black frame is handed to the window.
  void (*present)() = nullptr;
};
void SetSceneBackEnd(const SceneBackEnd& backEnd);

class cSceneManager {
 public:
  // Runs one frame on the game thread; 0 when the program must end.
  int Frame();
  // The end of every frame.
  void Present();

  inline static int m_nFps = 0;        // target frames per second of both frame gates
  inline static int m_nFadeSpeed = 0;  // fade step in degrees per frame
  inline static int m_nScene = 0;
  inline static int m_nPrevScene = 0;
  inline static int m_nTitleSel = 0;
  inline static int m_nPlayMode = 0;
  inline static int m_bRanking = 0;

  // The frame statistics of the last frame: frames per second and frame time in ms.
  DWORD m_dwFps = 0;
  DWORD m_dwFrameTime = 0;
};

extern cSceneManager g_SceneManager;

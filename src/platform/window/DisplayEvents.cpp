// The display thread's event pump: SDL events become window messages, listeners see them, the waits between them.
#include "platform/window/DisplayEvents.h"

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/dialogs/MessageBox.h"
#include "platform/input/VirtualKey.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayState.h"
#include "platform/window/DisplayX11.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/Message.h"

namespace plat {

namespace {

std::mutex g_listenerMutex;
std::vector<std::pair<int, EventListener>> g_listeners;
int g_nextListener = 1;

void Translate(const SDL_Event& e) {
  HWND target = g_display.target;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: PostMessage(target, WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: PostMessage(target, WM_ACTIVATEAPP, 1, 0); break;
        case SDL_WINDOWEVENT_RESTORED: g_display.Restored(); break;
        case SDL_WINDOWEVENT_MAXIMIZED: g_display.Maximised(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: PostMessage(target, WM_ACTIVATEAPP, 0, 0); break;
        case SDL_WINDOWEVENT_SHOWN:
          // Without a window manager nobody gives the window focus: a headless run is active.
          if (HeadlessDriver()) PostMessage(target, WM_ACTIVATEAPP, 1, 0);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // The window shows its latest frame again at once, however busy the program is.
          ShowLastFrame();
          break;
        // The window's place and size as they are now, not as the event gives them: an event
        // queued before the program's own move (the frame fitted on the screen as the window is
        // first shown, which the driver reports no event for) would bring back the place it left.
        case SDL_WINDOWEVENT_MOVED: {
          int x = e.window.data1, y = e.window.data2;
          if (g_display.window) SDL_GetWindowPosition(g_display.window, &x, &y);
          KeepPosition(x, y);
          KeepNormalPlace();
          PostMessage(target, WM_MOVE, 0, PackSize(x, y));
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int w = e.window.data1, h = e.window.data2;
          if (g_display.window) SDL_GetWindowSize(g_display.window, &w, &h);
          KeepSize(w, h);
          KeepNormalPlace();
          ShowLastFrame();
          PostMessage(target, WM_SIZE, 0, PackSize(w, h));
          break;
        }
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
      if (!vk) break;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      bool down = e.type == SDL_KEYDOWN;
      UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
      // lParam as the key messages carry it: repeat count 1, bit 30 previous state, bit 31 up.
      std::uint32_t bits = 1u | (e.key.repeat || !down ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
      PostMessage(target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<std::int32_t>(bits)));
      break;
    }
  }
}

// Behind a modal window the display only repaints: like a disabled owner window it gives the
// program no input or activation of its own. A click on it, its close box or its activation is the
// user looking for the modal window, which a window manager may have let the window cover: a
// message box is brought to the front with the focus (its question is the way on), a dialog's
// close box closes the player, the dialog cancelled first.
void RepaintBehindModal(const SDL_Event& e) {
  const BehindModal& behind = g_display.behindModal;
  const bool sought = e.type == SDL_MOUSEBUTTONDOWN ||
                      (e.type == SDL_WINDOWEVENT &&
                       (e.window.event == SDL_WINDOWEVENT_CLOSE || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED));
  if (sought && behind.forward) {
    behind.forward();
    return;
  }
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ShowLastFrame();
  if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostMessage(g_display.target, WM_CLOSE, 0, 0);
}

void Pump() {
  ApplyRequests();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    std::vector<EventListener> listeners;
    {
      std::lock_guard<std::mutex> lock(g_listenerMutex);
      for (auto& l : g_listeners) listeners.push_back(l.second);
    }
    for (auto& l : listeners) l(e);
    if (g_display.behindModal.on)
      RepaintBehindModal(e);
    else
      Translate(e);
  }
  // A window another program destroyed is a close already decided: the user cannot answer a
  // question or a box without it, and nothing is drawn into it any more.
  if (!g_display.lost && IsWindowLost()) {
    g_display.lost = true;
    SetMessageBoxesCancelled(true);
    PostMessage(g_display.target, WM_CLOSE, kCloseDecided, 0);
  }
  if (IsFrameWaiting()) ShowLastFrame();
}

// The event that ends the display thread's wait for events from another thread.
Uint32 g_wakeEvent = static_cast<Uint32>(-1);
// The longest the display thread sleeps without a reason: a safety net, not a pace.
constexpr int kLongestDisplayWaitMs = 250;

bool WaitForDisplayEvents() {
  // With a joystick SDL looks for events every millisecond instead of sleeping, which costs more
  // than the queue's own short waits.
  if (g_wakeEvent == static_cast<Uint32>(-1) || SDL_NumJoysticks() > 0) return false;
  SDL_WaitEventTimeout(nullptr, kLongestDisplayWaitMs);
  return true;
}

void WakeDisplayWait() {
  SDL_Event e{};
  e.type = g_wakeEvent;
  SDL_PushEvent(&e);
}

}  // namespace

void StartEventPump() {
  // Without a display to see (SDL's dummy and off-screen drivers) there is no input or window
  // event to look for: the thread sleeps until a message or a frame wakes it.
  if (g_wakeEvent == static_cast<Uint32>(-1)) g_wakeEvent = SDL_RegisterEvents(1);
  SetEventPump(g_display.thread, Pump,
               HeadlessDriver() ? DisplayWait{} : DisplayWait{WaitForDisplayEvents, WakeDisplayWait});
}

void StopEventPump() { SetEventPump(0, nullptr); }

int AddEventListener(EventListener listener) {
  std::lock_guard<std::mutex> lock(g_listenerMutex);
  int id = g_nextListener++;
  g_listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveEventListener(int id) {
  std::lock_guard<std::mutex> lock(g_listenerMutex);
  for (auto it = g_listeners.begin(); it != g_listeners.end(); ++it)
    if (it->first == id) {
      g_listeners.erase(it);
      return;
    }
}

}  // namespace plat

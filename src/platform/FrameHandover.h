// The hand-over of finished frames from the drawing thread to the window, and raw event taps.
#pragma once

#include <cstdint>
#include <functional>

union SDL_Event;

namespace plat {

// Copies a finished frame (pixels 0x00RRGGBB, rows of pitchBytes) for the main thread to show
// scaled in the window. Callable from any thread; returns false when there is no window.
bool PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchBytes);

// The last frame handed over, for tests: false when none has been presented.
bool GetPresentedFrame(std::uint32_t* pixels, int width, int height);

// Called on the main thread for every SDL event the window pump takes (keys, joysticks, ...).
using EventListener = std::function<void(const SDL_Event&)>;
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);

}  // namespace plat

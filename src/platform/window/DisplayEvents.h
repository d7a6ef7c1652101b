// Taps on the window's raw events: every SDL event the display thread's pump takes, before it becomes a message.
#pragma once

#include <functional>

union SDL_Event;

namespace plat {

// Called on the display thread for every SDL event the window pump takes (keys, joysticks, ...).
using EventListener = std::function<void(const SDL_Event&)>;
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);

}  // namespace plat

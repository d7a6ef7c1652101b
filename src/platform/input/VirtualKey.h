// The Windows virtual-key codes of SDL's physical keys (the codes KeyConfig.dat stores) and of
// the dialog toolkit's key values.
#pragma once

namespace plat {

// The virtual-key code of an SDL_Scancode; 0 for a key without one.
int VirtualKeyFromScancode(int scancode);

// The virtual-key code of a GDK key value (an X keysym) as the key gives it without modifiers;
// 0 for a key without one.
int VirtualKeyFromKeyval(unsigned keyval);

}  // namespace plat

// The Windows virtual-key codes of SDL's physical keys (the codes KeyConfig.dat stores).
#pragma once

namespace plat {

// The virtual-key code of an SDL_Scancode; 0 for a key without one.
int VirtualKeyFromScancode(int scancode);

}  // namespace plat

// The keys of the default key configuration that test runs hold, as SDL scancodes.
#pragma once

#include <SDL.h>

inline constexpr int kLeft = SDL_SCANCODE_LEFT, kRight = SDL_SCANCODE_RIGHT;
inline constexpr int kButton1 = SDL_SCANCODE_Z, kButton2 = SDL_SCANCODE_X, kButton3 = SDL_SCANCODE_C,
                     kButton4 = SDL_SCANCODE_V;
inline constexpr int kSpace = SDL_SCANCODE_SPACE;

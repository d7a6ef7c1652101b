// The loading picture shown while start-up and stage set-up load.
#pragma once

// Slot of the fixed surface table holding "bmp\Loading.bmp".
constexpr int LOADING_IMAGE_SLOT = 45;

// Copies the loading picture onto the back buffer and presents it; nothing when it is not loaded.
void ShowLoadingImage();

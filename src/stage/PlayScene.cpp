// The live play scene pointer.
#include "stage/PlayScene.h"

cPlayScene* g_lpPlayScene = nullptr;

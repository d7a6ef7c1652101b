// The live play scene pointer and the appear conditions until the condition checks exist.
#include "stage/PlayScene.h"

cPlayScene* g_lpPlayScene = nullptr;

bool cPlayScene::CheckCharaCond(cChara&) { return true; }

bool cPlayScene::CheckItemCond(cItem&) { return true; }

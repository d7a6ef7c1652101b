// The live play scene pointer, and the picture display the stage set-up empties.
#include "stage/PlayScene.h"

cPlayScene* g_lpPlayScene = nullptr;

void cPlayScene::ReleasePictureDisplay() { m_lstPicture.clear(); }

// The picture display the stage set-up empties.
#include "stage/PlayScene.h"

void cPlayScene::ReleasePictureDisplay() { m_lstPicture.clear(); }

// The picture display and the messages the stage set-up empties.
#include "stage/PlayScene.h"

void cPlayScene::ReleasePictureDisplay() { m_lstPicture.clear(); }

void cPlayScene::ReleaseMessageSurfaces() { m_lstMessage.clear(); }

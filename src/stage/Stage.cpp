// The picture display and the messages the stage set-up empties.
#include "stage/Stage.h"

void cStage::ReleasePictureDisplay() { m_lstPicture.clear(); }

void cStage::ReleaseMessageSurfaces() { m_lstMessage.clear(); }

// The working folders made at start-up and the data tree copied from the default tree on request.
#pragma once

#include "platform/Types.h"

// The 22 working folders in creation order (parents first), ended by null.
extern const char* const g_WorkFolderTable[];

// Creates each working folder that does not exist yet; failures are logged and skipped.
void CreateWorkFolders();

// 1 when the data tree exists afterwards. When it is missing and the default tree exists, asks
// the user and copies default\ to data\; a refused question or a failed copy gives 0 and
// leaves no partial data tree behind.
int CreateDefaultData(HWND window);

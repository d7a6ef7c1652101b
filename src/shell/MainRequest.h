// Requests of the game and drawing threads that the main window carries out, with their flags.
#pragma once

#include <atomic>

#include "platform/Types.h"

extern std::atomic<int> g_bReqDone;      // 1 when a file request (open stage, open or save replay) is finished
extern std::atomic<int> g_bReqResult;    // 1 when the user chose a file
extern std::atomic<int> g_bNameDlgDone;  // 1 when the name dialog is finished

// Sends WMU_NAMEDIALOG or a file request to the main window and waits until it has carried it
// out. False when the window closed first: the request is then as good as cancelled.
bool SendRequest(UINT msg, WPARAM wParam, LPARAM lParam);

// The main window sets a request's flag through here, which wakes its sender.
void SetRequestDone(std::atomic<int>& flag);
// The close: every sender waiting now or later returns at once. OpenRequests undoes it for a
// new main window.
void CloseRequests();
void OpenRequests();

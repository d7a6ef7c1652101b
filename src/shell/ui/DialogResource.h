// The program's dialog resources: the ranking name (102), the start dialog (103) and the
// invisible host of the file dialogs (104).
#pragma once

#include "platform/dialogs/Dialog.h"

constexpr int IDD_NAME = 102;
constexpr int IDD_START = 103;
constexpr int IDD_FILESEL = 104;

// Null for an id without a resource.
const plat::DlgTemplate* FindDialogTemplate(int id);

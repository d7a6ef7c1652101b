// The system's open and save dialogs, as the player's files are named: data paths in Shift-JIS.
#pragma once

#include <string>

#include "platform/Types.h"

// What a file dialog shows: title, start folder (a data path), filter name and its patterns
// ("*.stg4_*;*.rpl4_*"), all Shift-JIS; the extension a saved name without one gets. anywhere:
// the player's own files, which may lie outside the game folder.
struct FileDialogParams {
  const char* title = "";
  const char* folder = "";
  std::string filterName;
  std::string filterPatterns;
  const char* defExt = "";
  bool anywhere = false;
};

// 1 with path set to the chosen existing file (a data path relative to the working folder, or
// with anywhere set, a path of HostPathToChosenPath); 0 when cancelled or, without anywhere, the
// file lies outside the game folder (then path is empty).
int OpenFileDialog(HWND owner, std::string& path, const FileDialogParams& params);
// 1 with path set to the chosen name, new or (after the dialog asked) existing, in the form
// OpenFileDialog gives; 0 when cancelled. keepName: path holds the proposed name on entry, else
// the dialog starts empty. On 0 path holds what the dialog started with.
int SaveFileDialog(HWND owner, std::string& path, const FileDialogParams& params, int keepName);

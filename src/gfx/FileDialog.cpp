// Open and save dialogs over the platform's file chooser, with palette entry 0 black meanwhile.
#include "gfx/FileDialog.h"

#include "gfx/device/Device.h"
#include "gfx/pictures/Palette.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "platform/dialogs/Dialog.h"
#include "shell/Paths.h"
#include "shell/Report.h"

namespace {
bool EightBitDirectDraw() { return lpDDCon && nBpp == 8 && lpDDPalette; }

// The desktop's dialog draws its window with palette entry 0 in 8-bit full screen: black keeps
// it readable. Restored from the screen palette whatever the outcome.
class PaletteEntry0Black {
 public:
  PaletteEntry0Black() {
    if (!EightBitDirectDraw()) return;
    const PALETTEENTRY black{0, 0, 0, 0};
    lpDDPalette->SetEntries(0, 1, &black);
  }
  ~PaletteEntry0Black() {
    if (EightBitDirectDraw()) lpDDPalette->SetEntries(0, 1, &ScreenPal[0]);
  }
  PaletteEntry0Black(const PaletteEntry0Black&) = delete;
  PaletteEntry0Black& operator=(const PaletteEntry0Black&) = delete;
};

std::string HostFolder(const char* dataPath) {
  std::string host = plat::ResolvePath(dataPath);
  if (host.empty()) host.push_back('.');
  MakeFullPathStr(host);
  return host;
}

plat::FileDialogRequest MakeRequest(HWND owner, bool save, const FileDialogParams& params) {
  plat::FileDialogRequest request;
  request.owner = owner;
  request.save = save;
  request.titleUtf8 = plat::SjisToUtf8(params.title);
  request.folder = HostFolder(params.folder);
  request.filterName = plat::SjisToUtf8(params.filterName);
  request.filterPatterns = plat::SjisToUtf8(params.filterPatterns);
  return request;
}

// The chosen host path as the player names files; false (logged) for a file outside the game
// unless the player's own files may lie anywhere.
bool ToDataPath(std::string& chosen, bool anywhere) {
  if (anywhere) {
    HostPathToChosenPath(chosen);
    return true;
  }
  if (HostPathToDataPath(chosen)) return true;
  ReportPrintf("%s : not inside the game folder", plat::Utf8ToSjis(chosen).c_str());
  return false;
}

bool HasExtension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}
}  // namespace

int OpenFileDialog(HWND owner, std::string& path, const FileDialogParams& params) {
  path.clear();
  std::string chosen;
  bool ok;
  {
    PaletteEntry0Black palette;
    ok = plat::RunFileDialog(MakeRequest(owner, false, params), chosen);
  }
  if (!ok || !ToDataPath(chosen, params.anywhere)) return 0;
  path = chosen;
  return 1;
}

int SaveFileDialog(HWND owner, std::string& path, const FileDialogParams& params, int keepName) {
  if (!keepName) path.clear();
  plat::FileDialogRequest request = MakeRequest(owner, true, params);
  if (!path.empty()) {
    // A proposed name with a folder starts the dialog in that folder.
    std::string host =
        plat::ResolvePath(path, params.anywhere ? plat::PathScope::Anywhere : plat::PathScope::GameFolder);
    const std::size_t slash = host.rfind('/');
    if (slash != std::string::npos) {
      request.folder = host.substr(0, slash);
      MakeFullPathStr(request.folder);
    }
    request.proposedName = slash == std::string::npos ? host : host.substr(slash + 1);
  }
  std::string chosen;
  bool ok;
  {
    PaletteEntry0Black palette;
    ok = plat::RunFileDialog(request, chosen);
  }
  if (!ok) return 0;
  if (!HasExtension(chosen) && params.defExt && *params.defExt) {
    chosen += '.';
    chosen += params.defExt;
  }
  if (!ToDataPath(chosen, params.anywhere)) return 0;
  path = chosen;
  return 1;
}

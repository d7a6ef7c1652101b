// Working folders and the default-to-data copy.
#include "data/paths/WorkFolders.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "data/paths/ProjectPaths.h"
#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

namespace fs = std::filesystem;

const char* const g_WorkFolderTable[] = {
    "user_data",
    "user_data\\story",
    "user_data\\challenge",
    "user_data\\free",
    "user_data\\rpl4",
    "data",
    "data\\database",
    "data\\stg4",
    "data\\stg4\\old_ver",
    "data\\work",
    "data\\plt4",
    "bmp",
    "bmp\\back",
    "bmp\\chara_sp",
    "bmp\\effect",
    "bmp\\picture",
    "bmp\\sword",
    "bmp\\convert",
    "bmp\\plt",
    "bmp\\hbt",
    "wave",
    "bgm",
    nullptr,
};

void CreateWorkFolders() {
  for (const char* const* folder = g_WorkFolderTable; *folder; ++folder) {
    const std::string host = plat::ResolvePath(*folder);
    std::error_code ec;
    if (host.empty() || (!fs::create_directory(host, ec) && ec))
      ReportPrintf("%s: the folder could not be created (%s)", *folder, ec.message().c_str());
  }
  plat::InvalidatePathCache();
}

namespace {

// The host path of a folder row ("data\"), without its trailing separator.
fs::path FolderPath(int row) {
  std::string host = plat::ResolvePath(g_PathTable[row]);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

// Copies a folder tree. Only folders and regular files are copied: a link could lead out of
// the tree or round in a loop.
bool CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directory(to, ec);
  if (ec) {
    ReportPrintf("%s: the folder could not be created (%s)", to.c_str(), ec.message().c_str());
    return false;
  }
  fs::directory_iterator it(from, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    const fs::path target = to / it->path().filename();
    if (fs::is_directory(status)) {
      if (!CopyTree(it->path(), target)) return false;
    } else if (fs::is_regular_file(status)) {
      if (!fs::copy_file(it->path(), target, ec)) break;
    } else {
      ReportPrintf("%s: not a file or folder, not copied", it->path().c_str());
    }
  }
  if (ec) {
    ReportPrintf("%s: the default data could not be copied (%s)", from.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int CreateDefaultData(HWND) {
  std::error_code ec;
  const fs::path data = FolderPath(PATH_DATA);
  if (fs::is_directory(data, ec)) return 1;
  const fs::path defaults = FolderPath(PATH_DEFAULT);
  if (data.empty() || defaults.empty() || !fs::is_directory(defaults, ec)) return 0;

  static constexpr const auto& kText = "データが存在しません！デフォルトデータを作成しますか？\n"_sj;
  static constexpr const auto& kCaption = "デフォルトデータ作成の確認"_sj;
  if (MesBox(kText, kCaption, MB_YESNO) != IDYES) return 0;

  // The copy is made beside the data folder and renamed into place, so an interrupted or failed
  // copy never leaves a data tree that looks complete.
  fs::path partial = data;
  partial += ".part";
  fs::remove_all(partial, ec);
  const bool copied = CopyTree(defaults, partial);
  if (copied) fs::rename(partial, data, ec);
  if (!copied || ec) {
    if (ec) ReportPrintf("%s: the copied data could not be put in place (%s)", data.c_str(), ec.message().c_str());
    fs::remove_all(partial, ec);
    plat::InvalidatePathCache();
    return 0;
  }
  plat::InvalidatePathCache();
  return 1;
}

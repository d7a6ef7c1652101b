// The file dialogs' filter: the last component of a file's path matched against the patterns.
#include "platform/dialogs/FileChooserFilter.h"

#include "platform/dialogs/Dialog.h"

namespace plat {

bool FileChooserAccepts(std::string_view patterns, const char* filename, const char* displayName) {
  std::string_view name = filename ? filename : displayName ? displayName : "";
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return !name.empty() && MatchFilePatterns(patterns, name);
}

}  // namespace plat

// Which files the file dialogs list: the request's patterns against each file's own name.
#pragma once

#include <string_view>

namespace plat {

// True when the file the chooser offers matches the ';'-separated patterns. The chooser gives
// the file's path (null for a file that is not local) and the name it shows; only the last
// component counts, so a folder name never makes a file match.
bool FileChooserAccepts(std::string_view patterns, const char* filename, const char* displayName);

}  // namespace plat

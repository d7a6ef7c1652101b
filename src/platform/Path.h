// Finding the game's files from the Windows paths stored in its data, and writing files safely.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Where a path may lead. The game's data names files of the game folder, and may never lead out
// of it; a file the player picked in a file dialog is the player's own choice, wherever it lies.
enum class PathScope { GameFolder, Anywhere };

// Turns a path from the data ("bmp\Chara\Hero.BMP", Shift-JIS) into a host path (UTF-8)
// relative to the working folder: CP932 decoded first, then backslashes become slashes, each
// existing component is matched case-insensitively (and across its Shift-JIS/UTF-8 spellings);
// components that do not exist keep their spelling, so the result can name a file to create.
// Empty when the path would lead out of the working folder. With PathScope::Anywhere an absolute
// path ('/' separators, as the player picked it) is taken as it names the file, without case
// folding: valid UTF-8, or bytes of neither encoding, as the host's own spelling, Shift-JIS
// decoded to UTF-8 unless a file of the very bytes exists; a relative path resolves as above.
std::string ResolvePath(std::string_view dataPath, PathScope scope = PathScope::GameFolder);

// fopen through ResolvePath; null when the path is refused or the file cannot be opened.
std::FILE* OpenFile(std::string_view dataPath, const char* mode, PathScope scope = PathScope::GameFolder);

// True when the path names an existing file or folder.
bool FileExists(std::string_view dataPath);

// Reads a whole file found through ResolvePath; false when it cannot be read.
bool ReadWholeFile(std::string_view dataPath, std::vector<unsigned char>& out, PathScope scope = PathScope::GameFolder);

// Writes to a temporary file beside the target, flushes it and renames it over the target, so
// a failed or interrupted write never loses the old file. False when any step failed.
bool WriteFileAtomic(std::string_view dataPath, const void* data, std::size_t size,
                     PathScope scope = PathScope::GameFolder);

// Deletes the temporary files that writes of WriteFileAtomic cut off midway (the process killed)
// left in the folder; returns their names. Other files are never touched.
std::vector<std::string> RemoveInterruptedWrites(std::string_view dataFolder);

// Forgets the cached folder listings (after the game's files changed on disk).
void InvalidatePathCache();

}  // namespace plat

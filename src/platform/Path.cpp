// The path resolver: data paths to host paths through cached, case-folded folder listings.
#include "platform/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/FileFailure.h"
#include "platform/Sjis.h"

namespace plat {

namespace {

// Windows compares names without case: ASCII and the full-width Latin letters.
std::string CaseFold(std::string_view utf8) {
  std::string out(utf8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xEF && i + 2 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0xBC) {
      unsigned char c3 = static_cast<unsigned char>(out[i + 2]);
      if (c3 >= 0xA1 && c3 <= 0xBA) {
        out[i + 1] = static_cast<char>(0xBD);
        out[i + 2] = static_cast<char>(c3 - 0x20);
      }
      i += 2;
    }
  }
  return out;
}

// A name on disk as people read it: UTF-8 as it is, or decoded from Shift-JIS.
std::string HostSpelling(const std::string& name) {
  if (IsValidUtf8(name)) return name;
  std::string utf8;
  return SjisToUtf8Strict(name, utf8) ? utf8 : name;
}

struct Listing {
  timespec mtime{};     // of the folder when it was read
  timespec listedAt{};  // wall-clock time of the reading
  std::unordered_set<std::string> exact;
  std::unordered_map<std::string, std::string> byKey;  // folded spelling -> name on disk
};

std::mutex g_cacheMutex;
std::map<std::string, Listing> g_cache;

long long Nanos(const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }

bool ReadListing(const std::string& dir, Listing& listing) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) return false;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(d);
  // Sorted, so that of two names differing only in case the same one always wins.
  std::sort(names.begin(), names.end());
  listing = Listing{};
  listing.mtime = st.st_mtim;
  listing.listedAt = now;
  for (auto& name : names) {
    listing.byKey.emplace(CaseFold(HostSpelling(name)), name);
    listing.exact.insert(std::move(name));
  }
  return true;
}

bool FindIn(const Listing& listing, const std::string& utf8, const std::string& folded, std::string& found) {
  if (listing.exact.count(utf8)) {
    found = utf8;
    return true;
  }
  std::string sjis = Utf8ToSjis(utf8);
  if (listing.exact.count(sjis)) {
    found = sjis;
    return true;
  }
  auto it = listing.byKey.find(folded);
  if (it == listing.byKey.end()) return false;
  found = it->second;
  return true;
}

// The name on disk of `component` inside `dir`; false when there is none.
// The cache is keyed by the absolute folder, so a change of working folder needs no flush.
bool LookUp(const std::string& cwd, const std::string& dir, const std::string& component, std::string& found) {
  std::string folded = CaseFold(component);
  std::string key = cwd + '/' + dir;
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  auto it = g_cache.find(key);
  if (it != g_cache.end()) {
    if (FindIn(it->second, component, folded, found)) return true;
    // A miss is trusted while the folder is unchanged. File times move in coarse ticks, so a
    // listing read within the tick of the folder's last change may miss a name made in that tick.
    struct stat st;
    if (stat(dir.c_str(), &st) == 0 && Nanos(st.st_mtim) == Nanos(it->second.mtime) &&
        Nanos(it->second.listedAt) - Nanos(st.st_mtim) > 100000000LL)
      return false;
  }
  Listing fresh;
  if (!ReadListing(dir, fresh)) return false;
  Listing& listing = g_cache[key] = std::move(fresh);
  return FindIn(listing, component, folded, found);
}

std::string CurrentDir() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

struct Part {
  std::string name;
  bool exists;
};

std::string Join(const std::vector<Part>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += '/';
    out += p.name;
  }
  return out;
}

// A path the player picked, absolute with '/' separators: in the host's own bytes, or in the
// Shift-JIS the program keeps its paths in. Taken exactly, without case folding: outside the
// game folder a name that differs only in case is another file. Bytes that read as Shift-JIS
// may also be the host's own name of a file (copied from a Windows disk): the name on disk wins.
std::string ChosenHostPath(std::string_view path) {
  std::string raw(path), decoded;
  if (IsValidUtf8(path) || !SjisToUtf8Strict(path, decoded)) return raw;
  struct stat st;
  return stat(raw.c_str(), &st) == 0 ? raw : decoded;
}

}  // namespace

std::string ResolvePath(std::string_view dataPath, PathScope scope) {
  if (dataPath.empty()) return {};
  if (scope == PathScope::Anywhere && dataPath[0] == '/') return ChosenHostPath(dataPath);
  // Text that is valid UTF-8 is taken as such: Japanese Shift-JIS text practically never is,
  // while UTF-8 often decodes as (wrong) CP932. Everything else is decoded from CP932 before
  // any separator is looked at: 0x5C may be the trail byte of a character ("ソ" is 0x83 0x5C).
  std::string path(dataPath);
  if (!IsValidUtf8(dataPath)) path = SjisToUtf8(dataPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && path[1] == ':') return {};  // another drive
  std::string cwd = CurrentDir();
  if (path[0] == '/') {
    if (cwd.empty() || path.compare(0, cwd.size(), cwd) != 0 ||
        (path.size() > cwd.size() && path[cwd.size()] != '/' && cwd != "/"))
      return {};
    path.erase(0, cwd.size());
  }
  std::vector<Part> parts;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
      continue;
    }
    bool parentExists = parts.empty() || parts.back().exists;
    std::string found;
    if (parentExists && LookUp(cwd, parts.empty() ? "." : Join(parts), component, found))
      parts.push_back({found, true});
    else
      parts.push_back({component, false});
  }
  return parts.empty() ? std::string(".") : Join(parts);
}

std::FILE* OpenFile(std::string_view dataPath, const char* mode, PathScope scope) {
  std::string host = ResolvePath(dataPath, scope);
  if (host.empty()) {
    NoteFileResult(dataPath, 0);
    errno = EACCES;
    return nullptr;
  }
  std::FILE* f = std::fopen(host.c_str(), mode);
  // A folder opens for reading as a file would, and only its reads fail, each reader in its own
  // way: it is refused here, with the system's reason.
  struct stat st;
  if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    f = nullptr;
    errno = EISDIR;
  }
  NoteFileResult(dataPath, f ? 0 : errno);
  return f;
}

bool FileExists(std::string_view dataPath) {
  std::string host = ResolvePath(dataPath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0;
}

bool ReadWholeFile(std::string_view dataPath, std::vector<unsigned char>& out, PathScope scope) {
  out.clear();
  std::FILE* f = OpenFile(dataPath, "rb", scope);
  if (!f) return false;
  // Read in one go at the size the file has now; one that grows meanwhile is read on to its end.
  struct stat info;
  if (fstat(fileno(f), &info) == 0 && info.st_size > 0) out.resize(static_cast<std::size_t>(info.st_size));
  const std::size_t got = std::fread(out.data(), 1, out.size(), f);
  out.resize(got);
  unsigned char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  const bool ok = !std::ferror(f);
  const int err = errno;
  std::fclose(f);
  if (!ok) {
    out.clear();
    NoteFileResult(dataPath, err);
    errno = err;
  }
  return ok;
}

namespace {
// The temporary name of a write in progress: the target's name, this mark and six letters or
// digits. Nothing else the player or a game writes looks like it.
constexpr char kTempMark[] = ".saving-";
constexpr std::size_t kTempLetters = 6;

bool IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view letters = name.substr(mark + sizeof kTempMark - 1);
  return letters.size() == kTempLetters &&
         std::all_of(letters.begin(), letters.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
}  // namespace

std::vector<std::string> RemoveInterruptedWrites(std::string_view dataFolder) {
  std::vector<std::string> removed;
  const std::string host = ResolvePath(dataFolder);
  if (host.empty()) return removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && IsTemporaryName(name) && std::filesystem::remove(it->path(), fileEc))
      removed.push_back(name);
  }
  if (!removed.empty()) InvalidatePathCache();
  return removed;
}

bool WriteFileAtomic(std::string_view dataPath, const void* data, std::size_t size, PathScope scope) {
  std::string host = ResolvePath(dataPath, scope);
  if (host.empty() || host == ".") {
    NoteFileResult(dataPath, 0);
    errno = EACCES;  // as OpenFile: the caller's reason would otherwise be a stale one
    return false;
  }
  std::string temp = host + kTempMark + "XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    NoteFileResult(dataPath, errno);
    return false;
  }
  // The reason of the first step that failed; a write that took nothing has none to give.
  int err = 0;
  const auto step = [&err](bool done) {
    if (!done && err == 0) err = errno;
    return done;
  };
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  bool ok = step(fchmod(fd, 0644) == 0);
  while (ok && left > 0) {
    errno = 0;
    ssize_t w = write(fd, p, left);
    if (w < 0 && errno == EINTR) continue;
    if (!step(w > 0)) {
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  ok = ok && step(fsync(fd) == 0);
  ok = step(close(fd) == 0) && ok;
  ok = ok && step(std::rename(temp.c_str(), host.c_str()) == 0);
  NoteFileResult(dataPath, err);
  if (!ok) {
    unlink(temp.c_str());
    errno = err;
    return false;
  }
  // The rename itself reaches the disk only with its folder: without this a power cut could
  // bring back the old file after the player reported the save done.
  const std::size_t slash = host.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : host.substr(0, slash + 1);
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void InvalidatePathCache() {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  g_cache.clear();
}

}  // namespace plat

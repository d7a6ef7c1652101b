// The latest failed accesses of the game's files and the system's reasons for them.
#include "platform/FileFailure.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>

#include "platform/Sjis.h"

namespace plat {

namespace {

struct Failure {
  std::string path;
  std::string reason;
};

// A box reports a failure soon after it: a few are enough, and the list never grows with a
// game's many optional files that are missing.
constexpr std::size_t kKept = 16;

std::mutex g_mutex;
std::deque<Failure> g_failures;  // newest first; guarded by g_mutex

}  // namespace

std::string SystemReason(int err) {
  std::string text = std::generic_category().message(err);
  // A locale whose messages are not in UTF-8 gives bytes no box could show: its English words then.
  if (!IsValidUtf8(text))
    if (const char* words = strerrordesc_np(err)) text = words;
  return text;
}

namespace {

// The file's reason replaces any earlier one of it; an empty one forgets it.
void Keep(std::string_view dataPath, std::string reason) {
  if (dataPath.empty()) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  std::erase_if(g_failures, [&](const Failure& f) { return f.path == dataPath; });
  if (!reason.empty()) {
    g_failures.push_front({std::string(dataPath), std::move(reason)});
    if (g_failures.size() > kKept) g_failures.pop_back();
  }
}

}  // namespace

void NoteFileResult(std::string_view dataPath, int err) {
  const int saved = errno;
  Keep(dataPath, err != 0 ? SystemReason(err) : std::string());
  errno = saved;
}

void NoteFileDamage(std::string_view dataPath, std::string damage) { Keep(dataPath, std::move(damage)); }

std::string FileFailureReasonIn(std::string_view text) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (const Failure& f : g_failures)
    if (text.find(f.path) != std::string_view::npos) return f.reason;
  return {};
}

}  // namespace plat

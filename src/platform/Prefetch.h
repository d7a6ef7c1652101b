// Files read and decoded ahead on worker threads while one thread uses them one by one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace plat {

// The untyped workings of Prefetch.
class PrefetchBase {
 public:
  // Makes one file's result on a worker; null when it cannot (the user then does it alone).
  using Decode = std::function<std::shared_ptr<void>(const std::string& file)>;

  PrefetchBase(const std::vector<std::string>& files, Decode decode);
  ~PrefetchBase();
  PrefetchBase(const PrefetchBase&) = delete;
  PrefetchBase& operator=(const PrefetchBase&) = delete;

  // The result for file once its worker has made it; null when the file is not in the list or
  // had no result. Unless kept, the result is handed over: whoever asks again reads the file.
  std::shared_ptr<void> TakeUntyped(std::string_view file, bool bKeep);

 private:
  struct Entry {
    std::string file;
    std::shared_ptr<void> result;
    bool done = false;
  };
  void Work();

  Decode m_decode;
  std::vector<Entry> m_entries;  // distinct files, in list order
  std::unordered_map<std::string, std::size_t> m_index;
  std::mutex m_mutex;
  std::condition_variable m_done;
  std::atomic<std::size_t> m_next{0};
  std::atomic<bool> m_stop{false};
  std::vector<std::thread> m_workers;
};

// While one lives, the thread that made it finds it through Current() and takes each file's
// result from it instead of reading the file itself. Workers only make results: whatever fails
// (missing, damaged, out of memory) is left to the using thread, which meets the failure in its
// own place and reports it in its own words, as it would have without the prefetch. The decode
// function must not write to any log.
template <class T>
class Prefetch : public PrefetchBase {
 public:
  Prefetch(const std::vector<std::string>& files, std::function<std::shared_ptr<T>(const std::string&)> decode)
      : PrefetchBase(files,
                     [decode = std::move(decode)](const std::string& file) -> std::shared_ptr<void> {
                       return std::const_pointer_cast<std::remove_const_t<T>>(decode(file));
                     }),
        m_outer(t_current) {
    t_current = this;
  }
  ~Prefetch() { t_current = m_outer; }

  // The calling thread's innermost prefetch of T, or null.
  static Prefetch* Current() { return t_current; }
  // The result, kept for whoever asks for the same file again.
  std::shared_ptr<T> Share(std::string_view file) { return std::static_pointer_cast<T>(TakeUntyped(file, true)); }
  // The result, the caller's alone.
  std::shared_ptr<T> Take(std::string_view file) { return std::static_pointer_cast<T>(TakeUntyped(file, false)); }

 private:
  Prefetch* m_outer;
  static inline thread_local Prefetch* t_current = nullptr;
};

}  // namespace plat

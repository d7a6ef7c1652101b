// The prefetch workers take the files in list order; the using thread waits for each it asks for.
#include "platform/Prefetch.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "platform/Thread.h"

namespace plat {

namespace {
// Decoding is bound by memory bandwidth before it runs out of cores, and the using thread
// needs one of its own.
constexpr unsigned kMaxWorkers = 4;
}  // namespace

PrefetchBase::PrefetchBase(const std::vector<std::string>& files, Decode decode) : m_decode(std::move(decode)) {
  for (const std::string& file : files)
    if (!file.empty() && m_index.emplace(file, m_entries.size()).second)
      m_entries.push_back(Entry{file, nullptr, false});
  const unsigned cores = std::thread::hardware_concurrency();
  const std::size_t workers =
      std::min<std::size_t>(m_entries.size(), std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers));
  // Reserved first: a throw while some workers run would end the program with them unjoined.
  m_workers.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) {
    try {
      m_workers.push_back(StartWorker("prefetch", [this] { Work(); }));
    } catch (const std::system_error&) {
      break;  // fewer workers
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  // Without any worker nothing would ever be done: the user reads every file itself.
  if (m_workers.empty()) {
    m_entries.clear();
    m_index.clear();
  }
}

PrefetchBase::~PrefetchBase() {
  m_stop = true;
  for (std::thread& worker : m_workers) worker.join();
}

void PrefetchBase::Work() {
  for (std::size_t i; !m_stop && (i = m_next++) < m_entries.size();) {
    std::shared_ptr<void> result;
    try {
      result = m_decode(m_entries[i].file);
    } catch (...) {
      // Left to the using thread, which fails or succeeds as it would have alone; an exception
      // leaving a worker would end the program.
    }
    std::lock_guard lock(m_mutex);
    m_entries[i].result = std::move(result);
    m_entries[i].done = true;
    m_done.notify_all();
  }
}

std::shared_ptr<void> PrefetchBase::TakeUntyped(std::string_view file, bool bKeep) {
  const auto it = m_index.find(std::string(file));
  if (it == m_index.end()) return nullptr;
  Entry& entry = m_entries[it->second];
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [&] { return entry.done; });
  return bKeep ? entry.result : std::move(entry.result);
}

}  // namespace plat

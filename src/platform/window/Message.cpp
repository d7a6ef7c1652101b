// Per-thread message queues (mutex + condition variable), window handles and cross-thread sends.
#include "platform/window/Message.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Thread.h"

namespace plat {

struct Window {
  WNDPROC proc;
  DWORD thread;
};

namespace {

struct Queue;

struct Sent {
  MSG msg;
  LRESULT result = 0;
  bool done = false;  // guarded by the sender's queue mutex
  std::shared_ptr<Queue> sender;
};

struct Queue {
  std::mutex m;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<Sent>> sent;
  bool quit = false;
  int quitCode = 0;
  bool alive = true;
  bool wake = false;
  // The owner sleeps in its display's wait: a notification must also end that wait.
  bool onDisplay = false;
};

struct Registry {
  std::mutex m;
  std::unordered_map<DWORD, std::shared_ptr<Queue>> queues;
  // Window objects are never freed, so a stale handle can never name a newer window.
  std::vector<std::unique_ptr<Window>> allWindows;
  std::unordered_set<Window*> live;
  DWORD pumpThread = 0;
  std::shared_ptr<const std::function<void()>> pump;
  std::shared_ptr<const DisplayWait> displayWait;
};

// Never destroyed: detached threads may still post while the process exits.
Registry& Reg() {
  static Registry* registry = new Registry;
  return *registry;
}

struct QueueHolder {
  std::shared_ptr<Queue> queue;
  ~QueueHolder() { ReleaseCurrentThreadQueue(); }
};
thread_local QueueHolder t_queue;

std::shared_ptr<Queue>& OwnQueue() {
  if (!t_queue.queue) {
    auto queue = std::make_shared<Queue>();
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.m);
    r.queues[GetCurrentThreadId()] = queue;
    t_queue.queue = queue;
  }
  return t_queue.queue;
}

std::shared_ptr<Queue> FindQueue(DWORD thread) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.m);
  auto it = r.queues.find(thread);
  return it == r.queues.end() ? nullptr : it->second;
}

// The owner thread of a live window, 0 when the handle is not (or no longer) a window.
DWORD OwnerOf(HWND window, WNDPROC* proc = nullptr) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.m);
  if (!window || !r.live.count(window)) return 0;
  if (proc) *proc = window->proc;
  return window->thread;
}

// The display's wait of the pump's thread, when it has one.
std::shared_ptr<const DisplayWait> PumpWait() {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.m);
  return r.displayWait;
}

// Wakes the queue's owner; called with the queue's mutex held. The display's own wait knows
// nothing of the condition variable, so an owner sleeping there is woken through the display
// (once the mutex is let go: the wake may take the display's locks).
[[nodiscard]] bool Notify(Queue& queue) {
  queue.cv.notify_all();
  return queue.onDisplay;
}

void WakeDisplay(bool needed) {
  if (!needed) return;
  if (const auto wait = PumpWait(); wait && wait->wake) wait->wake();
}

LRESULT CallProc(const MSG& msg) {
  WNDPROC proc = nullptr;
  if (OwnerOf(msg.hwnd, &proc) == 0 || !proc) return 0;
  return proc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void Complete(const std::shared_ptr<Sent>& sent, LRESULT result) {
  std::lock_guard<std::mutex> lock(sent->sender->m);
  sent->result = result;
  sent->done = true;
  sent->sender->cv.notify_all();
}

void ServeSent(Queue& queue) {
  for (;;) {
    std::shared_ptr<Sent> sent;
    {
      std::lock_guard<std::mutex> lock(queue.m);
      if (queue.sent.empty()) return;
      sent = std::move(queue.sent.front());
      queue.sent.pop_front();
    }
    Complete(sent, CallProc(sent->msg));
  }
}

bool Post(const std::shared_ptr<Queue>& queue, const MSG& msg) {
  if (!queue) return false;
  bool wakeDisplay;
  {
    std::lock_guard<std::mutex> lock(queue->m);
    if (!queue->alive) return false;
    queue->posted.push_back(msg);
    wakeDisplay = Notify(*queue);
  }
  WakeDisplay(wakeDisplay);
  return true;
}

// Runs the display's event pump when the caller is its thread (`pumped` says whether it did); its
// display's wait when it did and the display has events of its own to wait for, else null.
std::shared_ptr<const DisplayWait> RunPump(bool* pumped = nullptr) {
  std::shared_ptr<const std::function<void()>> pump;
  std::shared_ptr<const DisplayWait> displayWait;
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.m);
    if (pumped) *pumped = false;
    if (r.pumpThread != GetCurrentThreadId() || !r.pump) return nullptr;
    pump = r.pump;
    displayWait = r.displayWait;
  }
  (*pump)();
  if (pumped) *pumped = true;
  return displayWait;
}

}  // namespace

HWND CreateWindow(WNDPROC proc) {
  OwnQueue();
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.m);
  r.allWindows.push_back(std::make_unique<Window>(Window{proc, GetCurrentThreadId()}));
  Window* window = r.allWindows.back().get();
  r.live.insert(window);
  return window;
}

bool DestroyWindow(HWND window) {
  WNDPROC proc = nullptr;
  if (OwnerOf(window, &proc) != GetCurrentThreadId()) return false;
  if (proc) proc(window, WM_DESTROY, 0, 0);
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.m);
  r.live.erase(window);
  return true;
}

bool IsWindow(HWND window) { return OwnerOf(window) != 0; }

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window) return Post(OwnQueue(), MSG{nullptr, message, wParam, lParam});
  DWORD owner = OwnerOf(window);
  if (!owner) return false;
  return Post(FindQueue(owner), MSG{window, message, wParam, lParam});
}

bool PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(FindQueue(threadId), MSG{nullptr, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
  auto& queue = OwnQueue();
  std::lock_guard<std::mutex> lock(queue->m);
  queue->quit = true;
  queue->quitCode = exitCode;
  queue->cv.notify_all();
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{window, message, wParam, lParam};
  std::shared_ptr<Queue> self = OwnQueue();
  DWORD owner = OwnerOf(window);
  if (!owner) return 0;
  if (owner == GetCurrentThreadId()) return CallProc(msg);
  std::shared_ptr<Queue> target = FindQueue(owner);
  if (!target) return 0;
  auto sent = std::make_shared<Sent>(Sent{msg, 0, false, self});
  bool wakeDisplay;
  {
    std::lock_guard<std::mutex> lock(target->m);
    if (!target->alive) return 0;
    target->sent.push_back(sent);
    wakeDisplay = Notify(*target);
  }
  WakeDisplay(wakeDisplay);
  std::unique_lock<std::mutex> lock(self->m);
  while (!sent->done) {
    if (!self->sent.empty()) {
      lock.unlock();
      ServeSent(*self);
      lock.lock();
      continue;
    }
    self->cv.wait(lock);
  }
  return sent->result;
}

bool PumpDisplayEvents() {
  bool pumped;
  RunPump(&pumped);
  return pumped;
}

bool PeekMessage(MSG& msg, bool remove) {
  SafePoint();
  RunPump();
  auto& queue = OwnQueue();
  ServeSent(*queue);
  std::lock_guard<std::mutex> lock(queue->m);
  if (!queue->posted.empty()) {
    msg = queue->posted.front();
    if (remove) queue->posted.pop_front();
    return true;
  }
  if (queue->quit) {
    msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue->quitCode), 0};
    if (remove) queue->quit = false;
    return true;
  }
  return false;
}

void WaitMessage() {
  SafePoint();
  auto& queue = OwnQueue();
  for (;;) {
    const std::shared_ptr<const DisplayWait> displayWait = RunPump();
    std::unique_lock<std::mutex> lock(queue->m);
    if (!queue->posted.empty() || !queue->sent.empty() || queue->quit) break;
    // A wake asks only for the pump to run: returning on it would hand the caller an empty
    // queue (and a wake left from an earlier present would do so at any later wait).
    if (queue->wake) {
      queue->wake = false;
      continue;
    }
    if (!displayWait) {
      queue->cv.wait(lock);
      continue;
    }
    // The display's events arrive outside the queue: sleep until it has one or the queue is
    // notified, or where the display cannot tell, look at them again shortly.
    queue->onDisplay = true;
    lock.unlock();
    const bool waited = displayWait->wait();
    lock.lock();
    queue->onDisplay = false;
    if (!waited) queue->cv.wait_for(lock, std::chrono::milliseconds(5));
  }
  SafePoint();
}

void ServeSentMessages() {
  // A thread without a queue has nothing sent to it; making one here could happen during exit.
  if (t_queue.queue) ServeSent(*t_queue.queue);
}

LRESULT DispatchMessage(const MSG& msg) {
  if (OwnerOf(msg.hwnd) != GetCurrentThreadId()) return 0;
  return CallProc(msg);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

void SetEventPump(DWORD threadId, std::function<void()> pump, DisplayWait displayWait) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.m);
  r.pumpThread = pump ? threadId : 0;
  r.displayWait = pump && displayWait.wait ? std::make_shared<const DisplayWait>(std::move(displayWait)) : nullptr;
  r.pump = pump ? std::make_shared<const std::function<void()>>(std::move(pump)) : nullptr;
}

void WakeThread(DWORD threadId) {
  std::shared_ptr<Queue> queue = FindQueue(threadId);
  if (!queue) return;
  bool wakeDisplay;
  {
    std::lock_guard<std::mutex> lock(queue->m);
    queue->wake = true;
    wakeDisplay = Notify(*queue);
  }
  WakeDisplay(wakeDisplay);
}

void ReleaseCurrentThreadQueue() {
  std::shared_ptr<Queue> queue = std::move(t_queue.queue);
  if (!queue) return;
  DWORD self = GetCurrentThreadId();
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.m);
    r.queues.erase(self);
    for (auto it = r.live.begin(); it != r.live.end();) it = (*it)->thread == self ? r.live.erase(it) : std::next(it);
  }
  std::deque<std::shared_ptr<Sent>> pending;
  {
    std::lock_guard<std::mutex> lock(queue->m);
    queue->alive = false;
    pending.swap(queue->sent);
  }
  for (auto& sent : pending) Complete(sent, 0);
}

}  // namespace plat

#include "platform/dialogs/BoxProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "platform/window/Display.h"
#include "platform/window/Message.h"

extern char** environ;

namespace plat {

namespace {

// The cancel and the running programs' process groups, under one mutex: a program is started
// and entered under it after the cancel was looked at, so a cancel finds every program that can
// still wait for a click, and no program starts after it.
std::mutex g_mutex;
bool g_cancelled = false;
std::set<pid_t> g_running;

// A fresh process: the signals this one handles or blocks are back to their defaults there, it
// holds none of this one's files, and its group (which takes in whatever it starts) is its own.
bool Start(const std::string& program, const std::vector<std::string>& argv, pid_t& pid) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_init(&actions);
  sigset_t none, handled;
  sigemptyset(&none);
  sigemptyset(&handled);
  for (int s : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGCHLD}) sigaddset(&handled, s);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &handled);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  const int failed = posix_spawn(&pid, program.c_str(), &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return failed == 0;
}

// Waits until the program has ended without reaping it: its group stays reserved for the cancel
// until it has left g_running.
void WaitUntilEnded(pid_t pid) {
  siginfo_t info{};
  if (!PumpDisplayEvents()) {
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    return;
  }
  const bool behind = SetDisplayBehindModal(true);
  for (;;) {
    info.si_pid = 0;
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) != 0 && errno != EINTR) break;
    if (info.si_pid == pid) break;
    PumpDisplayEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  SetDisplayBehindModal(behind);
}

}  // namespace

bool RunBoxProgram(const std::string& program, const std::vector<std::string>& argv, int& exitCode) {
  if (argv.empty()) return false;
  pid_t pid = 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_cancelled || !Start(program, argv, pid)) return false;
    g_running.insert(pid);
  }
  WaitUntilEnded(pid);
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_running.erase(pid);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) != pid) {
    if (errno != EINTR) return false;
  }
  if (!WIFEXITED(status)) return false;
  exitCode = WEXITSTATUS(status);
  return true;
}

void SetBoxProgramsCancelled(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_cancelled = on;
  if (on)
    for (pid_t group : g_running) kill(-group, SIGKILL);
}

bool BoxProgramsCancelled() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_cancelled;
}

}  // namespace plat

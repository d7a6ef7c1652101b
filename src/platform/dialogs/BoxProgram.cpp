// The player's side of a box program: its start, the talk on its input, its end and the cancel.
#include "platform/dialogs/BoxProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>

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
std::atomic<void (*)()> g_startHook{nullptr};

// What a box program's environment holds beside its player's.
constexpr const char* kBoxProgramMark = "PLAYER_BOX_PROGRAM";

// How often a wait looks at the program and, on the display's thread, serves the display.
constexpr int kWaitStepMs = 10;

// A fresh process: the signals this one handles or blocks are back to their defaults there, it
// holds none of this one's files but the socket as its standard input, and its group (which takes
// in whatever it starts) is its own. An error number, 0 when it started.
int Start(const std::string& program, const std::vector<std::string>& argv, int input, pid_t& pid) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const std::string named = std::string(kBoxProgramMark) + "=";
  std::string mark = named + "1";
  std::vector<char*> env{mark.data()};
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with(named)) env.push_back(*e);
  env.push_back(nullptr);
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
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  const int failed = posix_spawn(&pid, program.c_str(), &actions, &attr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return failed;
}

// Appends what the program wrote back and can be read now; false once it can write no more.
bool Take(int socket, std::string& output) {
  char buffer[1024];
  for (;;) {
    const ssize_t got = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      // A program that writes on and on is no box: what is beyond an answer's size is dropped.
      output.append(buffer, std::min(static_cast<std::size_t>(got), kBoxProgramOutputMax - output.size()));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// True once the program has ended, which leaves it unreaped: its group stays reserved for the
// cancel and for the end of what it left behind.
bool Ended(pid_t pid) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) != 0) return errno != EINTR;
  return info.si_pid == pid;
}

// Sends the input, gathers what comes back, and waits until the program has ended.
void Converse(pid_t pid, int socket, const std::string& input, std::string& output) {
  const bool display = PumpDisplayEvents();
  const BehindModal behind = display ? SetDisplayBehindModal({true, BringOwnedWindowsForward}) : BehindModal{};
  std::size_t sent = 0;
  bool open = true;
  while (!Ended(pid)) {
    pollfd watch{open ? socket : -1, static_cast<short>(POLLIN | (sent < input.size() ? POLLOUT : 0)), 0};
    poll(&watch, 1, kWaitStepMs);
    if (watch.revents & POLLOUT) {
      const ssize_t put = send(socket, input.data() + sent, input.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (put > 0) sent += static_cast<std::size_t>(put);
      // A program that reads no more takes no more; it ends by itself or by the cancel.
      else if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        sent = input.size();
    }
    if (watch.revents & (POLLIN | POLLHUP | POLLERR)) open = Take(socket, output);
    if (display) PumpDisplayEvents();
  }
  // What it wrote just before it ended.
  if (open) Take(socket, output);
  if (display) SetDisplayBehindModal(behind);
}

}  // namespace

BoxProgramRun RunBoxProgram(const std::string& program, const std::vector<std::string>& argv,
                            const std::string& input) {
  BoxProgramRun run;
  int sockets[2];
  if (argv.empty() || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    run.error = argv.empty() ? EINVAL : errno;
    return run;
  }
  pid_t pid = 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_cancelled) {
      run.end = BoxProgramRun::End::kCancelled;
    } else {
      if (auto hook = g_startHook.load()) hook();
      run.error = Start(program, argv, sockets[1], pid);
      if (run.error == 0) g_running.insert(pid);
    }
  }
  close(sockets[1]);
  if (run.end == BoxProgramRun::End::kCancelled || run.error != 0) {
    close(sockets[0]);
    return run;
  }
  Converse(pid, sockets[0], input, run.output);
  close(sockets[0]);
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_running.erase(pid);
    run.end = g_cancelled ? BoxProgramRun::End::kClosed : BoxProgramRun::End::kEnded;
  }
  // A window it started and left behind (it crashed under it) would wait for a click for ever.
  kill(-pid, SIGKILL);
  while (waitpid(pid, &run.status, 0) != pid && errno == EINTR) {
  }
  return run;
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

bool IsBoxProgramStart() { return std::getenv(kBoxProgramMark) != nullptr; }

void SetBoxProgramStartHook(void (*hook)()) { g_startHook = hook; }

}  // namespace plat

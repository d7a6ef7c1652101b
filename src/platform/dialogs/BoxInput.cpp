// The box program's side of its input: what to show, the player's end, and the answer.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/dialogs/BoxProgram.h"

namespace plat {

namespace {

// The player sends nothing after the input: its end of the socket closes only when the player is
// gone. A box left on the screen with no one to take its answer would wait for a click for ever, so
// the program ends then with whatever it started (the window library shows its box from a process
// of its own), all in the group the player gave it. Started in another's group (not by the
// player), it ends alone.
void EndWithThePlayer() {
  char byte;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  kill(getpgrp() == getpid() ? 0 : getpid(), SIGKILL);
}

}  // namespace

bool TakeBoxProgramInput(std::size_t bytes, std::string& input) {
  input.assign(bytes, '\0');
  for (std::size_t got = 0; got < bytes;) {
    const ssize_t part = read(STDIN_FILENO, input.data() + got, bytes - got);
    if (part > 0)
      got += static_cast<std::size_t>(part);
    else if (part == 0 || errno != EINTR)
      return false;
  }
  std::thread(EndWithThePlayer).detach();
  return true;
}

void GiveBoxProgramAnswer(const std::string& answer) {
  for (std::size_t put = 0; put < answer.size();) {
    const ssize_t part = write(STDIN_FILENO, answer.data() + put, answer.size() - put);
    if (part > 0)
      put += static_cast<std::size_t>(part);
    else if (part == 0 || errno != EINTR)
      return;
  }
}

}  // namespace plat

// A player whose boxes show a scripted window in place of the video library's, for the tests of
// the boxes' processes. The box's process is this program's own, as the player's is; its window
// does what the box's caption says:
//
//     button N   presses button N           close    closes the box without a button
//     fail       cannot be shown            crash    crashes
//     exit N     ends the process with N, as a library that gives up on a lost display
//     record     writes its command line to box-args, its text to box-text and whether it leads
//                its process group to box-group, in the working folder, then presses Yes
//     wait       starts a process that waits for a click for ever, as the video library's box
//                does, and writes both process ids to box-pids
//
//     box-stand-in CAPTION [FILE [NEW]]
//
// shows one yes/no box with that caption and writes the answer's number to the standard output;
// first it removes FILE, or renames NEW over it, as an upgrade does to a running program's file.
// Another command line is told in a "record" box, as the player tells its usage, and ends it with 2.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dialogs/MessageBox.h"

namespace {

int g_argc;
char** g_argv;

// Written whole under its name or not at all, for a test that waits for it.
void WriteFile(const std::string& name, const std::string& content) {
  std::ofstream(name + ".part", std::ios::binary) << content;
  std::rename((name + ".part").c_str(), name.c_str());
}

bool ScriptedWindow(const std::string& text, const std::string& caption, UINT, unsigned long, int& button,
                    std::string& why) {
  const std::string mode = caption.substr(0, caption.find(' '));
  const std::string value = caption.size() > mode.size() ? caption.substr(mode.size() + 1) : "";
  if (mode == "button") button = std::atoi(value.c_str());
  if (mode == "fail") why = "no screen here";
  if (mode == "crash") raise(SIGSEGV);
  if (mode == "exit") std::exit(std::atoi(value.c_str()));
  if (mode == "record") {
    std::string args;
    for (int i = 0; i < g_argc; ++i) args += std::string(g_argv[i]) + "\n";
    WriteFile("box-args", args);
    WriteFile("box-text", text);
    WriteFile("box-group", getpgrp() == getpid() ? "leader" : "member");
    button = IDYES;
  }
  if (mode == "wait") {
    const pid_t clicker = fork();
    if (clicker == 0) {
      for (;;) pause();
    }
    WriteFile("box-pids", std::to_string(getpid()) + " " + std::to_string(clicker));
    waitpid(clicker, nullptr, 0);
  }
  return mode != "fail";
}

}  // namespace

int main(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
  if (!plat::ServeMessageBoxProcess(argc, argv, ScriptedWindow)) return 0;
  // As the player does, a command line it does not know is said in a box too, which records
  // itself.
  if (argc < 2 || argc > 4) {
    plat::ShowMessageBox("usage", "record", MB_OK);
    return 2;
  }
  if (argc == 3 && std::remove(argv[2]) != 0) return 2;
  if (argc == 4 && std::rename(argv[3], argv[2]) != 0) return 2;
  std::printf("%d\n", plat::ShowMessageBox("text", argv[1], MB_YESNO));
  return 0;
}

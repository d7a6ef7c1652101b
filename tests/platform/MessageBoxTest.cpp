// Message boxes while the program ends, and the programs that show them: a cancel ends a running
// box with everything it started, and no box starts after it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/dialogs/BoxProgram.h"
#include "platform/dialogs/MessageBox.h"
#include "support/ScratchDir.h"

namespace {

TEST(MessageBox, WhileTheProgramEndsEveryBoxTakesItsCloseBoxsAnswer) {
  const struct {
    UINT type;
    int shown, closed;
  } rows[] = {
      {MB_OK, IDOK, IDOK}, {MB_OKCANCEL, IDOK, IDCANCEL}, {MB_YESNO, IDYES, IDNO}, {MB_YESNOCANCEL, IDYES, IDCANCEL}};
  plat::SetMessageBoxesCancelled(true);
  for (const auto& r : rows) EXPECT_EQ(plat::ShowMessageBox("text", "caption", r.type), r.closed) << r.type;
  plat::SetMessageBoxesCancelled(false);
  for (const auto& r : rows) EXPECT_EQ(plat::ShowMessageBox("text", "caption", r.type), r.shown) << r.type;
}

TEST(MessageBox, ABoxProgramsExitCodeIsItsAnswerAndNoneStartsWhileTheCancelIsOn) {
  ScratchDir dir;
  int code = -1;
  ASSERT_TRUE(plat::RunBoxProgram("/bin/sh", {"sh", "-c", "exit 6"}, code));
  EXPECT_EQ(code, IDYES);

  plat::SetMessageBoxesCancelled(true);
  EXPECT_FALSE(plat::RunBoxProgram("/bin/sh", {"sh", "-c", "touch started"}, code));
  plat::SetMessageBoxesCancelled(false);
  EXPECT_FALSE(std::filesystem::exists("started")) << "a box started after the cancel";
  EXPECT_FALSE(plat::RunBoxProgram("/nonexistent/box", {"box"}, code)) << "a program that cannot start shows no box";
}

TEST(MessageBox, ACancelEndsARunningBoxProgramWithWhatItStarted) {
  ScratchDir dir;
  // The box waits for a click in a process it started, as the windowing library's box does.
  bool ended = true;
  std::thread box([&ended] {
    int code = -1;
    ended = plat::RunBoxProgram("/bin/sh", {"sh", "-c", "sleep 60 & echo $! > clicker.tmp && mv clicker.tmp clicker; wait"}, code);
  });
  while (ScratchDir::Read("clicker").empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const pid_t clicker = static_cast<pid_t>(std::stol(ScratchDir::Read("clicker")));
  plat::SetMessageBoxesCancelled(true);
  box.join();
  plat::SetMessageBoxesCancelled(false);
  EXPECT_FALSE(ended) << "the cancelled box counts as not shown";
  // Killed, it is left to whoever took it over to reap: gone, or a zombie, after a moment.
  bool gone = false;
  for (int i = 0; i < 400 && !gone; ++i) {
    const std::string stat = ScratchDir::Read("/proc/" + std::to_string(clicker) + "/stat");
    const std::size_t close = stat.rfind(')');
    gone = close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(gone) << "the process the box started was left waiting";
}

}  // namespace

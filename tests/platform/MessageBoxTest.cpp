// Message boxes while the program ends: shown ones are closed, later ones answered at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dialogs/MessageBox.h"

namespace {

TEST(MessageBox, WhileTheProgramEndsEveryBoxTakesItsCloseBoxsAnswer) {
  const struct {
    UINT type;
    int shown, closed;
  } rows[] = {
      {MB_OK, IDOK, IDOK}, {MB_OKCANCEL, IDOK, IDCANCEL}, {MB_YESNO, IDYES, IDNO}, {MB_YESNOCANCEL, IDYES, IDCANCEL}};
  // A box being shown is a copy of this process waiting for a click; a program it started is not.
  const pid_t box = fork();
  if (box == 0) {
    for (;;) pause();
  }
  const pid_t other = fork();
  if (other == 0) {
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(box, 0);
  ASSERT_GT(other, 0);
  usleep(100000);  // the other program has replaced the copy it began as

  plat::SetMessageBoxesCancelled(true);
  int status = 0;
  ASSERT_EQ(waitpid(box, &status, 0), box);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << "a program that is not a box is left alone";
  for (const auto& r : rows) EXPECT_EQ(plat::ShowMessageBox("text", "caption", r.type), r.closed) << r.type;

  plat::SetMessageBoxesCancelled(false);
  for (const auto& r : rows) EXPECT_EQ(plat::ShowMessageBox("text", "caption", r.type), r.shown) << r.type;
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
}

// The signal's cancel may come after a box's check of it and before the box's process starts:
// that process must end as it starts instead of waiting for a click.
TEST(MessageBox, ACancelBetweenTheCheckAndTheBoxsProcessEndsThatProcess) {
  int status = -1;
  const bool shown = plat::ShowInBoxProcess([&status] {
    plat::SetMessageBoxesCancelled(true);
    const pid_t box = fork();
    if (box == 0) {
      sleep(10);  // the click
      _exit(0);
    }
    if (box < 0 || waitpid(box, &status, 0) != box) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  });
  plat::SetMessageBoxesCancelled(false);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the box's process ended as it started";
  // Without the cancel, a box is shown and answered.
  EXPECT_TRUE(plat::ShowInBoxProcess([] { return true; }));
}

}  // namespace

// Message boxes and the processes that show them: only an answer the box gave counts, its text
// reaches it whole, it ends with its player, and a cancel ends it with everything it started.
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ProgramFile.h"
#include "platform/dialogs/BoxProgram.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/SdlMessageBox.h"
#include "support/ChildEnd.h"
#include "support/ProcFiles.h"
#include "support/SampleGame.h"
#include "support/ScopedEnv.h"
#include "support/ScratchDir.h"

namespace {

using End = plat::BoxProgramRun::End;

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

// Waits for the process to go; ended, it is left to whoever took it over to reap: gone, or a
// zombie. False when it is still there after a bound far beyond any run.
bool Goes(pid_t pid) {
  for (int i = 0; i < 4000; ++i, Pause()) {
    const char state = ProcState("/proc/" + std::to_string(pid) + "/stat");
    if (state == 0 || state == 'Z') return true;
  }
  return false;
}

// The text of a file the test waits for; empty when it never came.
std::string Await(const std::string& file) {
  std::string text;
  for (int i = 0; i < 12000 && (text = ScratchDir::Read(file)).empty(); ++i) Pause();
  return text;
}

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

TEST(MessageBox, ABoxProgramTalksOnItsInputAndNoneStartsWhileTheCancelIsOn) {
  ScratchDir dir;
  const plat::BoxProgramRun run =
      plat::RunBoxProgram("/bin/sh", {"sh", "-c", "read line; echo \"got $line\" >&0; exit 6"}, "hello\n");
  EXPECT_EQ(run.end, End::kEnded);
  EXPECT_EQ(run.output, "got hello\n");
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 6);

  plat::SetMessageBoxesCancelled(true);
  EXPECT_EQ(plat::RunBoxProgram("/bin/sh", {"sh", "-c", "touch started"}, "").end, End::kCancelled);
  plat::SetMessageBoxesCancelled(false);
  EXPECT_FALSE(std::filesystem::exists("started")) << "a box started after the cancel";
  const plat::BoxProgramRun missing = plat::RunBoxProgram("/nonexistent/box", {"box"}, "");
  EXPECT_EQ(missing.end, End::kNotStarted) << "a program that cannot start shows no box";
  EXPECT_EQ(missing.error, ENOENT);
}

TEST(MessageBox, ACancelEndsARunningBoxProgramWithWhatItStarted) {
  ScratchDir dir;
  // The box waits for a click in a process it started, as the windowing library's box does.
  End end = End::kEnded;
  std::thread box([&end] {
    end = plat::RunBoxProgram("/bin/sh",
                              {"sh", "-c", "sleep 60 & echo $! > clicker.tmp && mv clicker.tmp clicker; wait"}, "")
              .end;
  });
  const std::string clicker = Await("clicker");
  plat::SetMessageBoxesCancelled(true);
  box.join();
  plat::SetMessageBoxesCancelled(false);
  EXPECT_EQ(end, End::kClosed);
  ASSERT_FALSE(clicker.empty());
  EXPECT_TRUE(Goes(static_cast<pid_t>(std::stol(clicker)))) << "the process the box started was left waiting";
}

// The cancel's thread, started while a box's start is held between its look at the cancel and
// the start itself.
std::thread g_canceller;
std::atomic<pid_t> g_cancellerId{0};
std::atomic<bool> g_cancelled{false};

void CancelWhileTheStartIsHeld() {
  g_canceller = std::thread([] {
    g_cancellerId = static_cast<pid_t>(syscall(SYS_gettid));
    plat::SetMessageBoxesCancelled(true);
    g_cancelled = true;
  });
  // The start goes on once the cancel has gone through, or sleeps waiting for the start to be over.
  for (int i = 0; i < 4000 && !g_cancelled; ++i, Pause()) {
    const pid_t id = g_cancellerId;
    if (id != 0 && ProcState("/proc/self/task/" + std::to_string(id) + "/stat") == 'S') break;
  }
}

TEST(MessageBox, ACancelBetweenABoxsLookAtItAndItsStartEndsTheBox) {
  plat::SetBoxProgramStartHook(CancelWhileTheStartIsHeld);
  // A box that would wait for its click far longer than the cancel takes to end it.
  const plat::BoxProgramRun run = plat::RunBoxProgram("/bin/sh", {"sh", "-c", "exec sleep 10"}, "");
  plat::SetBoxProgramStartHook(nullptr);
  g_canceller.join();
  plat::SetMessageBoxesCancelled(false);
  ASSERT_TRUE(g_cancelled);
  EXPECT_EQ(run.end, End::kClosed);
  EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << "the box was left waiting for its click";
}

// Boxes shown as on a display, by the stand-in program whose box windows do what their captions
// say; the lines a box that was not shown reports.
std::string g_reported;
void Collect(const std::string& line) { g_reported += line + "\n"; }

class BoxProcess : public ::testing::Test {
 protected:
  BoxProcess() {
    ServeAs(BuiltProgram("box-stand-in"));
    g_reported.clear();
    plat::SetMessageBoxReport(Collect);
  }
  ~BoxProcess() override { plat::SetMessageBoxReport(nullptr); }
  // This program's boxes come from the file `name` names.
  static void ServeAs(const std::string& name) { plat::ServeMessageBoxesFrom(name); }

  ScratchDir dir_;
  // The stand-in's windows need no display, but a run without one shows no box.
  const ScopedEnv display_{"SDL_VIDEODRIVER", "x11"};
};

TEST_F(BoxProcess, OnlyAnAnswerTheBoxGaveCounts) {
  // A box its process found no screen for takes its first button, as headless; one whose process
  // ended without an answer its close box's, whatever its exit code or signal.
  const struct {
    const char* program;  // null: the stand-in
    const char* caption;
    UINT type;
    int answer;
    const char* why;  // null: shown
  } rows[] = {
      {nullptr, "button 6", MB_YESNO, IDYES, nullptr},
      {nullptr, "button 2", MB_YESNOCANCEL, IDCANCEL, nullptr},
      {nullptr, "close", MB_YESNO, IDNO, nullptr},
      {nullptr, "button 9", MB_OKCANCEL, IDCANCEL, "its process gave no answer: button 9"},
      {nullptr, "exit 1", MB_YESNO, IDNO, "exit code 1 without an answer"},
      {nullptr, "exit 6", MB_YESNO, IDNO, "exit code 6 without an answer"},
      {nullptr, "exit 0", MB_OKCANCEL, IDCANCEL, "exit code 0 without an answer"},
      {nullptr, "crash", MB_YESNO, IDNO, "without an answer"},
      {nullptr, "fail", MB_YESNO, IDYES, "(no screen here), answered Yes: fail: text"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caption);
    if (r.program) ServeAs(r.program);
    g_reported.clear();
    EXPECT_EQ(plat::ShowMessageBox("text", r.caption, r.type), r.answer);
    if (r.why)
      EXPECT_NE(g_reported.find(r.why), std::string::npos) << g_reported;
    else
      EXPECT_EQ(g_reported, "");
  }
}

TEST_F(BoxProcess, ComesFromTheProgramFileOfTheStartWithItsWholeText) {
  // Started by a name relative to the folder it started in, the player then enters its game
  // folder; the text is longer than a command line may be.
  const std::string name = std::filesystem::relative(BuiltProgram("box-stand-in")).string();
  ServeAs(name);
  std::filesystem::create_directory("game");
  std::filesystem::current_path("game");
  std::string text(300 * 1024, ' ');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
  EXPECT_EQ(plat::ShowMessageBox(text, "record", MB_YESNO), IDYES);
  EXPECT_EQ(g_reported, "");
  // No window open: the box belongs to none.
  EXPECT_EQ(ScratchDir::Read("box-args"), name + "\n--show-message-box\n4\n6\n307200\n0\n");
  const std::string shown = ScratchDir::Read("box-text");
  EXPECT_EQ(shown.size(), text.size());
  EXPECT_TRUE(shown == text) << "the text came changed";
  EXPECT_EQ(ScratchDir::Read("box-group"), "leader") << "a cancel ends the box's group";
}

TEST_F(BoxProcess, OnADisplayABoxWhoseProcessCannotStartTakesItsCloseBoxsAnswer) {
  // A program file found and held, which the system then refuses to run: nobody saw the question,
  // so it is not answered Yes.
  ScratchDir::Write("bin/box", "#!/nonexistent/interpreter\n");
  chmod("bin/box", 0755);
  ServeAs(dir_.path() + "/bin/box");
  const struct {
    UINT type;
    int answer;
  } rows[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    g_reported.clear();
    EXPECT_EQ(plat::ShowMessageBox("text", "caption", r.type), r.answer);
    EXPECT_NE(g_reported.find("Message box not shown (its process could not be started: "), std::string::npos)
        << g_reported;
  }
}

TEST_F(BoxProcess, ClosedByTheProgramsEndIsToldAsShown) {
  std::thread end([] {
    Await("box-pids");
    plat::SetMessageBoxesCancelled(true);
  });
  const int answer = plat::ShowMessageBox("text", "wait", MB_YESNO);
  end.join();
  plat::SetMessageBoxesCancelled(false);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(g_reported, "Message box shown and closed as the program ends, answered No: wait: text\n");
}

// Runs the stand-in started by `name` with `path` as its PATH, as a launcher that names the
// program its own way does; what it wrote (the answer's number) once it ended.
std::string RunStandIn(const std::string& program, const std::string& name, const std::vector<std::string>& args,
                       const std::string& path = "") {
  std::vector<std::string> env{"PATH=" + path};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("PATH=", 0) != 0) env.push_back(*e);
  std::vector<char*> argv{const_cast<char*>(name.c_str())}, envp;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open("answer", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pid < 0 || WaitForChild(pid, std::chrono::minutes(1)) == -1) return "";
  return ScratchDir::Read("answer");
}

// The dynamic loader this program was linked for.
std::string DynamicLoader() {
  std::string loader;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        for (int i = 0; i < info->dlpi_phnum; ++i)
          if (info->dlpi_phdr[i].p_type == PT_INTERP)
            *static_cast<std::string*>(found) =
                reinterpret_cast<const char*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        return 1;  // the program itself comes first
      },
      &loader);
  return loader;
}

// A launcher script that counts its starts in "starts" and runs the stand-in under its own name
// with `first` before its arguments, as a game's launcher runs the player with the game's folder.
// Started more than three times, it stops the chain itself.
void WriteLauncher(const std::string& file, const std::string& first) {
  // Bash's own commands only: it may be started with an empty PATH.
  ScratchDir::Write(file,
                    "#!/bin/bash\necho start >>starts\nmapfile -t starts <starts\n[ ${#starts[@]} -le 3 ] || exit 3\n"
                    "exec -a \"$0\" " +
                        BuiltProgram("box-stand-in") + " " + first + " \"$@\"\n");
  chmod(file.c_str(), 0755);
}

TEST_F(BoxProcess, ComesFromTheProgramAsItWasAtTheStart) {
  // Started by a name no file has (PATH empty) or another program's, through a launcher that
  // names it its own way, through the dynamic loader, or from a file removed or replaced by an
  // upgrade while it ran: the box still comes, from the program that runs, once. The replacement
  // would close it.
  ScratchDir::Write("new", "#!/bin/sh\necho closed >&0\n");
  chmod("new", 0755);
  WriteLauncher("launch", "record");
  const std::string standIn = dir_.path() + "/bin/box-stand-in", launcher = dir_.path() + "/launch";
  const struct {
    const char* what;
    std::string program, name;
    std::vector<std::string> args;
    std::string path;
  } rows[] = {{"a name no file has", standIn, "player", {"record"}, ""},
              {"another program's name", standIn, "cat", {"record"}, "/usr/bin:/bin"},
              {"a launcher's name", launcher, launcher, {}, ""},
              {"the dynamic loader", DynamicLoader(), DynamicLoader(), {standIn, "record"}, ""},
              {"its file removed", standIn, "bin/box-stand-in", {"record", "bin/box-stand-in"}, ""},
              {"its file replaced", standIn, "bin/box-stand-in", {"record", "bin/box-stand-in", "new"}, ""}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    std::filesystem::remove_all("bin");
    for (const char* file : {"box-args", "starts"}) std::filesystem::remove(file);
    std::filesystem::create_directory("bin");
    std::filesystem::copy_file(BuiltProgram("box-stand-in"), "bin/box-stand-in");
    EXPECT_EQ(RunStandIn(r.program, r.name, r.args, r.path), "6\n");
    EXPECT_NE(ScratchDir::Read("box-args"), "") << "the box was not shown";
    if (r.program == launcher) {
      EXPECT_EQ(ScratchDir::Read("starts"), "start\n") << "the launcher was started again";
    }
  }
}

TEST_F(BoxProcess, AStartForABoxWithAnotherCommandLineShowsNothingAndStartsNothing) {
  // The boxes' program file is a launcher that puts a folder of its own first: the box's start
  // does not know that command line, where a start of its own would say so in a box, which would
  // start the launcher again, and so on.
  WriteLauncher("launch", "game");
  ServeAs(dir_.path() + "/launch");
  EXPECT_EQ(plat::ShowMessageBox("text", "record", MB_YESNO), IDNO);
  EXPECT_EQ(ScratchDir::Read("starts"), "start\n") << "the launcher was started again";
  EXPECT_FALSE(std::filesystem::exists("box-args")) << "a box's start showed a box";
  EXPECT_NE(g_reported.find("its process ended with exit code 2 without an answer"), std::string::npos) << g_reported;
}

TEST_F(BoxProcess, EndsWithItsPlayer) {
  // The player shows a box that waits for its click in a process it started, as the windowing
  // library's does, and is killed.
  const std::string program = BuiltProgram("box-stand-in");
  const pid_t player = fork();
  if (player == 0) {
    execl(program.c_str(), program.c_str(), "wait", nullptr);
    _exit(127);
  }
  ASSERT_GT(player, 0);
  const std::string pids = Await("box-pids");
  kill(player, SIGKILL);
  waitpid(player, nullptr, 0);
  ASSERT_FALSE(pids.empty()) << "the box was not shown";
  std::istringstream read(pids);
  pid_t box = 0, clicker = 0;
  read >> box >> clicker;
  const bool boxGone = Goes(box), clickerGone = Goes(clicker);
  EXPECT_TRUE(boxGone) << "the box stayed without its player";
  EXPECT_TRUE(clickerGone) << "the box's window stayed without its player";
  // Left over, they would hold the output of whatever ran this test open.
  if (!boxGone || !clickerGone) kill(-box, SIGKILL);
}

// A box's process on a driver without a screen (here the suites' headless one, as the library's
// fallback when no window system answers) shows nothing and says so, to be answered as a box not
// shown; it does not end as a box lost under the user's eyes would.
TEST(SdlMessageBox, ADriverWithoutAScreenShowsNoBox) {
  int button = 0;
  std::string why;
  EXPECT_FALSE(plat::ShowSdlMessageBox("text", "caption", MB_YESNO, 0, button, why));
  EXPECT_EQ(why, "no window system could be reached");
}

TEST(ProgramFile, IsFoundFromTheNameTheProgramWasStartedBy) {
  ScratchDir dir;
  ScratchDir::Write("bin/tool", "#!/bin/sh\n");
  ScratchDir::Write("bin/data", "");
  chmod("bin/tool", 0755);
  chmod("bin/data", 0644);
  std::filesystem::create_directory("bin/folder");
  const ScopedEnv path("PATH", ("/nonexistent::" + dir.path() + "/bin").c_str());
  const std::string tool = dir.path() + "/bin/tool";
  const struct {
    std::string name;
    bool found;
  } rows[] = {{tool, true},          {"bin/tool", true},  {"./bin/../bin/tool", true},
              {"tool", true},        {"bin/data", false}, {"data", false},
              {"bin/folder", false}, {"folder", false},   {"bin/missing", false},
              {"missing", false},    {"", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::string why;
    const std::string found = plat::FindProgramFile(r.name, why);
    if (r.found) {
      EXPECT_TRUE(std::filesystem::path(found).is_absolute()) << found;
      std::error_code error;
      EXPECT_TRUE(std::filesystem::equivalent(found, tool, error)) << found;
    } else {
      EXPECT_EQ(found, "");
      EXPECT_NE(why, "");
    }
  }
}

}  // namespace

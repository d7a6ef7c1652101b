// The run log, the switched-off debug log, and the boxes and guarded access that report into it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <list>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileFailure.h"
#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Message.h"
#include "shell/Checked.h"
#include "shell/Format.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "shell/ReportSystem.h"
#include "shell/ui/MesBox.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

// Splits at newlines and drops whatever follows the last one, so a log line written without its
// newline goes missing here and fails the comparison.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0, nl;
  while ((nl = text.find('\n', pos)) != std::string::npos) {
    lines.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  return lines;
}

std::atomic<int> g_closes{0};
LRESULT CountCloses(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) ++g_closes;
  return 0;
}

// A main window on the test thread that counts the close requests reaching it.
class WithMainWindow : public ::testing::Test {
 protected:
  // The log is opened by its full path, yet the tests read and remove it by bare name, which
  // relies on the scratch folder being the working directory.
  void SetUp() override {
    g_closes = 0;
    g_hWnd = plat::CreateWindow(CountCloses);
    ASSERT_TRUE(ReportOpen((dir_.path() + "/Report_Game.txt").c_str()));
  }
  // The window handle and the answerer are global, and a test's answerer may refer to its local
  // variables, so both are cleared before the next test.
  void TearDown() override {
    plat::DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
    plat::SetMessageBoxAnswerer(nullptr);
  }
  // Runs the queued messages first, because a close request is counted only once it is dispatched.
  // The count runs on from SetUp: a second call gives the total so far, not the new closes alone.
  int Closes() {
    plat::MSG msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    return g_closes;
  }
  std::string Log() { return ScratchDir::Read("Report_Game.txt"); }
  ScratchDir dir_;
};

using RunLog = WithMainWindow;

// The callers' Shift-JIS is converted after formatting, so the file holds UTF-8. Once the file is
// deleted, a write returns 0 and does not create it again.
TEST_F(RunLog, WritesLinesInUtf8AndLosesThemSilentlyOnceDeleted) {
  EXPECT_EQ(ReportPrintf("App : ver %s", "912"), 1);
  // "「%s」の読み込みに失敗しました！" in Shift-JIS, as the callers write it.
  EXPECT_EQ(ReportPrintfEcho("\x81u%s\x81v\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD", "a.stg4"), 1);
  // The literals are split before "a.stg4" because a hex escape swallows every hex digit after it,
  // and the a would join \x8C.
  EXPECT_EQ(Lines(Log()), (std::vector<std::string>{
                              "App : ver 912",
                              "\xE3\x80\x8C"
                              "a.stg4\xE3\x80\x8D\xE3\x81\xAE\xE8\xAA\xAD\xE3\x81\xBF\xE8\xBE\xBC\xE3\x81\xBF"}));
  std::remove("Report_Game.txt");
  EXPECT_EQ(ReportPrintf("lost"), 0);
  EXPECT_FALSE(std::ifstream("Report_Game.txt").good());
  EXPECT_EQ(ReportOpen("no/such/folder/Report_Game.txt"), 0);
}

// Four threads write 50 lines each, so 200 whole lines must come back. Dropping the thread's digit
// and the space must leave exactly the body; a line broken into by another thread would not match.
TEST_F(RunLog, LinesOfManyThreadsNeverInterleave) {
  const std::string body(300, 'x');
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) ReportPrintf("%d %s", t, body.c_str());
    });
  for (auto& w : writers) w.join();
  auto lines = Lines(Log());
  ASSERT_EQ(lines.size(), 200u);
  for (const auto& line : lines) EXPECT_EQ(line.substr(2), body);
}

TEST_F(RunLog, FormattedTextsOfAnyLengthArriveWhole) {
  // Lengths around the formatter's first buffer and the 1024 and 5120 bytes the fixed buffers held.
  std::vector<std::string> boxes;
  ShownBoxes answered(boxes);
  std::vector<std::string> logged;
  // What is added around the body shifts the result past the boundary: at 511 the box text is 512
  // bytes long and the bracketed string 513.
  for (std::size_t length : {0u, 511u, 512u, 1023u, 1024u, 5119u, 5120u, 20000u}) {
    SCOPED_TRACE(length);
    const std::string body(length, 'p');
    // Text already in the string shows the difference between the two calls: FormatString replaces
    // it, AppendFormat keeps it and writes after it.
    std::string formatted = "stale";
    FormatString(formatted, "<%s>", body.c_str());
    EXPECT_EQ(formatted, "<" + body + ">");
    std::string appended = "head ";
    AppendFormat(appended, "%s|%d", body.c_str(), 7);
    EXPECT_EQ(appended, "head " + body + "|7");
    ErrorBoxF("%s%%", body.c_str());
    EXPECT_EQ(boxes.back(), body + "%");
    EXPECT_EQ(ReportPrintf("%d:%s", static_cast<int>(length), body.c_str()), 1);
    logged.push_back(std::to_string(length) + ":" + body);
  }
  // Only the ReportPrintf lines are expected, so ErrorBoxF must show its box without writing to
  // the run log.
  EXPECT_EQ(Lines(Log()), logged);
}

// With the debug log off no call may create the file, but DebugLogFatal must still ask the main
// window to close. Switched on, DebugLogPrintf and DebugLogPuts each end their text with a
// newline.
TEST_F(RunLog, DebugLogStaysOffButTheFatalWriterStillCloses) {
  DebugLogOpen(0, "EC_Game.txt");
  DebugLogPrintf("x %d", 1);
  DebugLogWrite("y");
  DebugLogFatal(g_hWnd, "fatal %d", 2);
  EXPECT_FALSE(std::ifstream("EC_Game.txt").good());
  EXPECT_EQ(Closes(), 1);
  DebugLogOpen(1, "EC_Game.txt");
  DebugLogPrintf("a%d", 1);
  DebugLogPuts("b");
  EXPECT_EQ(ScratchDir::Read("EC_Game.txt"), "a1\nb\n");
  // The switch is global and outlives the test; the box test further down counts on the debug log
  // being off.
  DebugLogOpen(0, "EC_Game.txt");
}

// Gathered when written or ahead of it on a thread of its own (as the player starts), the same
// lines in the same order.
TEST_F(RunLog, SystemReportWritesTheMachineLinesInOrder) {
  const char* formats[] = {R"(OS : \S.*)",
                           R"(CPU : .* \d+)",
                           R"(Mem Total : \d+\.\d{3}MB)",
                           R"(Mem Free : +\d+MB)",
                           R"(Vir Total : \d+\.\d{3}MB)",
                           R"(Vir Free : +\d+MB)",
                           R"(HD Free : +\d+MB)",
                           R"(Display : \(\d+,\d+\))",
                           R"(System Font : .* \(0,-?\d+\) \d+)"};
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "gathered ahead" : "gathered when written");
    // Each pass starts from a new file, so that the first pass's lines are not counted in the
    // second.
    std::remove("Report_Game.txt");
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    if (ahead) StartSystemInfo();
    ASSERT_EQ(ReportSystemInfo(), 1);
    std::vector<std::string> lines = Lines(Log());
    // The count must stop the test on a mismatch, since the loop below indexes the formats by line
    // number.
    ASSERT_EQ(lines.size(), std::size(formats)) << Log();
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(std::regex_match(lines[i], std::regex(formats[i]))) << lines[i];
  }
  std::remove("Report_Game.txt");
  EXPECT_EQ(ReportSystemInfo(), 0);
}

using Boxes = WithMainWindow;

// Each box is noted as caption, text and type, so the list also proves the order and that
// DebugBoxF showed nothing. The 4 is MB_YESNO and the 0 is MB_OK.
TEST_F(Boxes, RouteToTheAnswererInUtf8) {
  std::vector<std::string> seen;
  plat::SetMessageBoxAnswerer([&](const std::string& text, const std::string& caption, UINT type) {
    seen.push_back(caption + "|" + text + "|" + std::to_string(type));
    return IDNO;
  });
  EXPECT_EQ(MesBox("\x93\xF1\x8F"
                   "d\x8BN\x93\xAE",
                   "cap", MB_YESNO),
            IDNO);
  ErrorBoxF("%s %d", "path", 3);
  EXPECT_EQ(DebugBoxF("never %d", 1), 0);  // the debug log is off
  OutOfMemoryBox();
  const std::string error = "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC";  // "エラー"
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "cap|\xE4\xBA\x8C\xE9\x87\x8D\xE8\xB5\xB7\xE5\x8B\x95|4", error + "|path 3|0",
                      error + "|\xE3\x83\xA1\xE3\x83\xA2\xE3\x83\xAA\xE3\x81\x8C\xE4\xB8\x8D\xE8\xB6\xB3"
                              "\xE3\x81\x97\xE3\x81\xA6\xE3\x81\x84\xE3\x81\xBE\xE3\x81\x99\xEF\xBC\x81|0"}));
  EXPECT_EQ(Closes(), 1);  // the out-of-memory box closes the program
  seen.clear();
  // ReportError both shows a box and writes to the run log. Its line is the only one there, so the
  // earlier boxes logged nothing.
  ReportError("bad %s", "file");
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(Lines(Log()), std::vector<std::string>{"bad file"});
}

TEST_F(Boxes, AFileThatFailedForTheSystemsReasonIsToldWhy) {
  std::vector<std::string> seen;
  ShownBoxes boxes(seen);
  // A folder where the picture should be (a test run by root reads past permissions), named in
  // Shift-JIS as the data name it.
  const std::string picture = "bmp\\ソフト.bmp"_sj;
  // The second Shift-JIS byte of ソ is 0x5C, the backslash, so turning separators round byte by
  // byte would cut this name in two.
  std::filesystem::create_directories("bmp/ソフト.bmp");
  std::vector<unsigned char> bytes;
  // This failed read has to come first: it is what leaves the system's reason on record for the
  // path that ReportError then names.
  ASSERT_FALSE(plat::ReadWholeFile(picture, bytes));
  constexpr const auto& kFailed = "%s の読み込みに失敗！"_sj;
  ReportError(kFailed, picture.c_str());
  ReportError(kFailed, "bmp\\Other.bmp");  // a file the system said nothing of
  const std::string told = "bmp\\ソフト.bmp の読み込みに失敗！" + ReasonLine(EISDIR);
  const std::string other = "bmp\\Other.bmp の読み込みに失敗！";
  EXPECT_EQ(seen, (std::vector<std::string>{told, other}));
  EXPECT_EQ(Log(), told + "\n" + other + "\n") << "the run log says the same";
}

TEST_F(Boxes, ADamagedFileIsToldWhatIsWrongWithIt) {
  std::vector<std::string> seen;
  ShownBoxes boxes(seen);
  const std::string stage = "data\\stg4\\ステージ1.stg4_912"_sj;
  // The damage is noted under the stage's path, and both messages below find it by that path. The
  // first use does not consume it, so the second box gives the same reason.
  plat::NoteFileDamage(stage, "damaged data file, unknown command type (at byte 14667)");
  constexpr const auto& kUnreadable = "ステージファイル %s が読み込めません！"_sj;
  ErrorBoxF(kUnreadable, stage.c_str());
  ReportError(kUnreadable, stage.c_str());
  const std::string told =
      "ステージファイル data\\stg4\\ステージ1.stg4_912 が読み込めません！\n"
      "(damaged data file, unknown command type (at byte 14667))";
  EXPECT_EQ(seen, (std::vector<std::string>{told, told}));
  // Two boxes but one log entry: ErrorBoxF only shows its text, ReportError logs it too.
  EXPECT_EQ(Log(), told + "\n") << "the run log says the same";
}

bool g_dialogModeOn;
// Fills in an answer even when it returns false, so the test can tell that MesBox then ignores
// that answer and asks the ordinary answerer.
bool DialogModeBoxForTest(const char*, const char*, UINT, int& result) {
  result = IDCANCEL;
  return g_dialogModeOn;
}

TEST_F(Boxes, GoThroughTheDialogModeBoxWhenItApplies) {
  int shown = 0;
  plat::SetMessageBoxAnswerer([&](const std::string&, const std::string&, UINT) { return ++shown, IDOK; });
  SetDialogModeBox(DialogModeBoxForTest);
  g_dialogModeOn = true;
  EXPECT_EQ(MesBox("t", "c", MB_OKCANCEL), IDCANCEL);
  g_dialogModeOn = false;
  EXPECT_EQ(MesBox("t", "c", MB_OKCANCEL), IDOK);
  SetDialogModeBox(nullptr);
  // Only the second box reached the answerer; the first was settled by the dialog-mode box.
  EXPECT_EQ(shown, 1);
}

TEST_F(Boxes, HeadlessBoxesTakeTheFirstButtonAndTheRunLogSaysWhy) {
  EXPECT_EQ(plat::DefaultMessageBoxAnswer(MB_YESNO), IDYES);
  EXPECT_EQ(plat::DefaultMessageBoxAnswer(MB_OKCANCEL | MB_ICONWARNING), IDOK);
  ReportUnshownBoxes();
  // The newline in the text becomes a space in the report, so one box stays one log line.
  EXPECT_EQ(MesBox("t\nfile", "c", MB_YESNOCANCEL), IDYES);  // SDL_VIDEODRIVER=dummy
  plat::SetMessageBoxReport(nullptr);
  EXPECT_EQ(Lines(Log()),
            std::vector<std::string>{"Message box not shown (no display was asked for), answered Yes: c: t file"});
}

using Guarded = WithMainWindow;

// Three ints make 12 bytes, the last number in the guarded access's log lines; the number before
// it is the container's size.
struct Record {
  int a, b, c;
};

TEST_F(Guarded, BadVectorIndexLogsClosesAndYieldsElementZero) {
  std::vector<Record> v(5, Record{1, 2, 3});
  v[0].a = 9;
  EXPECT_EQ(&CheckedAt(v, 4), &v[4]);
  // A bad index into a vector that has elements yields element 0 itself, not a copy, and asks for
  // a close.
  EXPECT_EQ(&CheckedAt(v, 7), &v[0]);
  EXPECT_EQ(&CheckedAt(v, -1), &v[0]);
  EXPECT_EQ(Closes(), 2);
  std::vector<Record> empty;
  Record& r = CheckedAt(empty, 0);  // would have thrown and ended the process
  EXPECT_EQ(r.a + r.b + r.c, 0);
  r = Record{4, 5, 6};  // the caller goes on with it for the rest of its frame
  Record& again = CheckedAt(empty, 3);
  EXPECT_EQ(again.a + again.b + again.c, 0);
  EXPECT_EQ(Closes(), 4);
  EXPECT_EQ(Lines(Log()), (std::vector<std::string>{"err V[7] ( 5 , 12 )", "err V[-1] ( 5 , 12 )",
                                                    "err V[0] ( 0 , 12 )", "err V[3] ( 0 , 12 )"}));
}

TEST_F(Guarded, BadListIndexYieldsTheSameZeroedRecordEveryTime) {
  std::list<Record> l(2, Record{1, 2, 3});
  EXPECT_EQ(CheckedListAt(l, 1).a, 1);
  Record& first = CheckedListAt(l, 2);
  EXPECT_EQ(first.a + first.b + first.c, 0);
  first = Record{4, 5, 6};
  std::list<Record> none;
  Record& again = CheckedListAt(none, 0);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.a + again.b + again.c, 0);
  // Another thread gets an element of its own, so two faulting threads never share one.
  Record* other = nullptr;
  std::thread([&] { other = &CheckedListAt(none, 0); }).join();
  // Only the address is compared; nothing is read through it once its thread has ended.
  EXPECT_NE(other, &first);
  EXPECT_EQ(Closes(), 3);
  EXPECT_EQ(Lines(Log()),
            (std::vector<std::string>{"err L[2] ( 2 , 12 )", "err L[0] ( 0 , 12 )", "err L[0] ( 0 , 12 )"}));
}

}  // namespace

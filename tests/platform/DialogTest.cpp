// Running dialogs through scripts: item state, the messages user actions raise, ending and quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Message.h"

namespace {

using plat::DlgItemKind;

// Drives modal dialogs from queued scripts and checks which messages their dialog procedure got
// and what their items then held. A test hands Run a script; Run queues it and opens the dialog,
// the script acts through a DialogDriver while the dialog is up, and TestProc notes commands and
// closes in the fixture's Seen. What a test needs afterwards is copied out inside the script,
// because the dialog's handles stop answering once it has ended. The last two tests check file
// name patterns and the scripted file dialog without the fixture.
struct Seen {
  // Message and wParam of each command. The low word of wParam is the item's id and the high word
  // the notification code, so an update of edit 10 is 10 | EN_UPDATE << 16.
  std::vector<std::pair<UINT, WPARAM>> commands;
  int closes = 0;
  // When false, TestProc takes WM_CLOSE without ending the dialog, which shows whether it is ended
  // regardless.
  bool endOnClose = true;
  bool backHeldAtUpdate = false;
};
// TestProc has no parameter for the test's own data, so it reaches the running test's record
// through this pointer. It is null outside a fixture test.
Seen* g_seen = nullptr;

LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_COMMAND:
      g_seen->commands.emplace_back(message, wParam);
      // A negative state means the key is down. It has to be sampled here, inside the
      // notification, since the key is up again by the time the run is over.
      if ((wParam >> 16) == EN_UPDATE && plat::GetDialogKeyState(plat::VK_BACK) < 0) g_seen->backHeldAtUpdate = true;
      if ((wParam & 0xFFFF) == 1000) plat::EndDialog(hwnd, 1);
      return 1;
    case WM_CLOSE:
      ++g_seen->closes;
      if (g_seen->endOnClose) plat::EndDialog(hwnd, 0);
      return 1;
    default: return 0;
  }
}

plat::DlgTemplate TestTemplate() {
  plat::DlgTemplate t;
  t.id = 900;
  t.caption = "テスト"_sj;
  t.hasCaption = true;
  t.cx = 100;
  t.cy = 60;
  // Places are in dialog units. The order counts: 21 and 22 stand next to each other and so form
  // one radio group, and 1000 is the default button that Enter presses.
  t.items = {{10, DlgItemKind::Edit, 5, 5, 40, 12, "", true},
             {1000, DlgItemKind::DefPushButton, 5, 30, 40, 14, "OK", true},
             {21, DlgItemKind::RadioButton, 50, 5, 40, 10, "A", true},
             {22, DlgItemKind::RadioButton, 50, 15, 40, 10, "B", true},
             {23, DlgItemKind::CheckBox, 50, 25, 40, 10, "C", true}};
  return t;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { g_seen = &seen; }
  void TearDown() override {
    // A script left in the queue could otherwise be taken by the next test's dialog.
    plat::ClearDialogScripts();
    g_seen = nullptr;
  }
  // Returns what the dialog ended with: 1 through button 1000, 0 through the close path. A script
  // that returns with the dialog still open gets that close path, so many scripts never end the
  // dialog themselves.
  LRESULT Run(plat::DialogScript script) {
    plat::QueueDialogScript(std::move(script));
    return plat::DialogBoxParam(TestTemplate(), nullptr, TestProc, 0);
  }
  Seen seen;
};

TEST_F(DialogTest, TypingRaisesAnUpdatePerCharacterAndRefusesWhatShiftJisCannotHold) {
  std::string text;
  // Neither value can come from a good selection, so a script that never ran fails the checks.
  int start = -1, end = -1;
  Run([&](plat::DialogDriver& d) {
    EXPECT_TRUE(d.Type(10, "aい"));
    EXPECT_FALSE(d.Type(10, "한"));
    HWND edit = plat::GetDlgItem(d.Dialog(), 10);
    text = plat::GetWindowText(edit);
    // The start is packed in the low word and the end in the high word.
    LRESULT sel = plat::SendItemMessage(edit, EM_GETSEL, 0, 0);
    start = static_cast<int>(sel & 0xFFFF);
    end = static_cast<int>(sel >> 16);
    d.Click(1000);
  });
  EXPECT_EQ(text, "aい"_sj);
  // Offsets count Shift-JIS bytes, not characters: one for "a" and two for "い" put the caret at 3.
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 3);
  int updates = 0;
  for (auto& c : seen.commands) updates += (c.second == (10u | (EN_UPDATE << 16)));
  // One update for each of the two accepted characters; the refused one raises none.
  EXPECT_EQ(updates, 2);
}

TEST_F(DialogTest, BackspaceRemovesAWholeDoubleByteCharacterWhileBackspaceIsHeld) {
  std::string text;
  Run([&](plat::DialogDriver& d) {
    d.Type(10, "aいう");
    d.Backspace(10);
    text = plat::GetWindowText(plat::GetDlgItem(d.Dialog(), 10));
  });
  EXPECT_EQ(text, "aい"_sj);
  EXPECT_TRUE(seen.backHeldAtUpdate);
  EXPECT_EQ(plat::GetDialogKeyState(plat::VK_BACK), 0);
}

TEST_F(DialogTest, SelectionIsClampedAndTypingReplacesIt) {
  std::string text;
  Run([&](plat::DialogDriver& d) {
    HWND edit = plat::GetDlgItem(d.Dialog(), 10);
    plat::SetWindowText(edit, "aaa");
    // The end lies far past the three characters and is cut back to the text's length, so all of
    // "aaa" is selected and the "b" replaces it.
    plat::SendItemMessage(edit, EM_SETSEL, 0, 0x7FFFFFFF);
    d.Type(10, "b");
    text = plat::GetWindowText(edit);
  });
  EXPECT_EQ(text, "b");
}

TEST_F(DialogTest, RadioButtonsOfOneRunUncheckEachOtherAndCheckBoxesToggle) {
  bool a = false, b = false, c = false;
  Run([&](plat::DialogDriver& d) {
    HWND dlg = d.Dialog();
    // Checked by message first, so that the click on 22 has a neighbour to uncheck.
    plat::SendItemMessage(plat::GetDlgItem(dlg, 21), BM_SETCHECK, BST_CHECKED, 0);
    d.Click(22);
    d.Click(23);
    a = plat::SendItemMessage(plat::GetDlgItem(dlg, 21), BM_GETCHECK, 0, 0) == BST_CHECKED;
    b = plat::SendItemMessage(plat::GetDlgItem(dlg, 22), BM_GETCHECK, 0, 0) == BST_CHECKED;
    c = plat::SendItemMessage(plat::GetDlgItem(dlg, 23), BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
}

TEST_F(DialogTest, RadioButtonsNextToEachOtherInTwoGroupBoxesAreTwoGroups) {
  plat::DlgTemplate t = TestTemplate();
  // Both boxes first, then their buttons in one run: the boxes, not the run, make the groups.
  t.items = {{30, DlgItemKind::GroupBox, 0, 0, 50, 40, "", false},
             {31, DlgItemKind::GroupBox, 50, 0, 50, 40, "", false},
             {21, DlgItemKind::RadioButton, 5, 10, 40, 10, "A", true},
             {22, DlgItemKind::RadioButton, 5, 20, 40, 10, "B", true},
             {23, DlgItemKind::RadioButton, 55, 10, 40, 10, "C", true},
             {24, DlgItemKind::RadioButton, 55, 20, 40, 10, "D", true}};
  std::vector<bool> checked;
  plat::QueueDialogScript([&](plat::DialogDriver& d) {
    d.Click(21);
    d.Click(24);
    d.Click(22);
    for (int id : {21, 22, 23, 24})
      checked.push_back(plat::SendItemMessage(plat::GetDlgItem(d.Dialog(), id), BM_GETCHECK, 0, 0) == BST_CHECKED);
  });
  plat::DialogBoxParam(t, nullptr, TestProc, 0);
  // The click on 22 unchecks 21 but leaves 24 alone. Were the four one group, only 22 would still
  // be checked.
  EXPECT_EQ(checked, (std::vector<bool>{false, true, false, true}));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeSendsTheCancelCommand) {
  LRESULT result = Run([](plat::DialogDriver& d) {
    // TestProc records the IDCANCEL command but does not end the dialog on it, so Escape alone
    // leaves it open.
    d.Key(plat::VK_ESCAPE);
    EXPECT_FALSE(d.Ended());
    d.Key(plat::VK_RETURN);
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(seen.commands.size(), 2u);
  EXPECT_EQ(seen.commands[0].second, static_cast<WPARAM>(IDCANCEL));
  EXPECT_EQ(seen.commands[1].second, 1000u);
}

TEST_F(DialogTest, AHookThatSwallowsAKeyKeepsItFromTheDialog) {
  // Returning true swallows the key. The hook is not tied to one dialog, so it is removed again
  // after the run.
  plat::SetKeyboardHook([](const plat::HookKey& key) { return key.vk == plat::VK_RETURN; });
  Run([](plat::DialogDriver& d) { d.Key(plat::VK_RETURN); });
  plat::SetKeyboardHook(nullptr);
  EXPECT_TRUE(seen.commands.empty());
  // Enter never reached the default button, so the dialog was still open when the script returned
  // and ended by its close path.
  EXPECT_EQ(seen.closes, 1);
}

TEST_F(DialogTest, ADialogNobodyAnswersTakesItsClosePathAndOneThatIgnoresItStillEnds) {
  EXPECT_EQ(plat::DialogBoxParam(TestTemplate(), nullptr, TestProc, 0), 0);
  EXPECT_EQ(seen.closes, 1);
  seen.endOnClose = false;
  EXPECT_EQ(Run([](plat::DialogDriver& d) { d.Close(); }), 0);
  // One close from the first dialog and two from the second: the script's own, then another when
  // the script returned with the dialog still open.
  EXPECT_EQ(seen.closes, 3);
}

TEST_F(DialogTest, AQuitMessageEndsTheDialogAndIsPostedAgain) {
  LRESULT result = Run([](plat::DialogDriver& d) {
    plat::PostQuitMessage(7);
    // The quit message takes effect while this click is handled, so the dialog has ended by the
    // next line.
    d.Click(23);
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(result, 0);
  plat::MSG msg;
  // The dialog took the quit message out of the queue; posting it again, exit code included, lets
  // the program's main loop see it too.
  ASSERT_TRUE(plat::PeekMessage(msg));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(DialogTest, CancellingEndsEveryRunningDialogThroughItsClosePath) {
  // A dialog opened inside another (the inner one's script cancels both, as a closing program
  // does); the inner one ignores its close and is ended all the same.
  LRESULT inner = -1;
  const LRESULT outer = Run([&](plat::DialogDriver& outerDriver) {
    // Both dialogs share one Seen, so the outer one ignores its close as well.
    seen.endOnClose = false;
    inner = Run([&](plat::DialogDriver& innerDriver) {
      plat::CancelModalDialogs();
      EXPECT_TRUE(innerDriver.Ended());
      EXPECT_TRUE(outerDriver.Ended());
    });
  });
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(outer, 0);
  // One close for each dialog, sent even though neither acts on it.
  EXPECT_EQ(seen.closes, 2);
  EXPECT_TRUE(seen.commands.empty());
}

TEST_F(DialogTest, HandlesOfAnEndedDialogNoLongerAnswer) {
  HWND dialog = nullptr, edit = nullptr;
  Run([&](plat::DialogDriver& d) {
    dialog = d.Dialog();
    edit = plat::GetDlgItem(dialog, 10);
  });
  EXPECT_EQ(plat::GetDlgItem(dialog, 10), nullptr);
  EXPECT_FALSE(plat::SetWindowText(edit, "x"));
  EXPECT_FALSE(plat::EndDialog(dialog, 1));
}

// Sizes are 1.5 pixels a unit: 100 x 60 becomes 150 x 90, so the dialog spans 100, 50 to 250, 140.
// The edit's offset of 5 units is 7.5 pixels, rounded to 8, which puts its corner at 108, 58 and,
// with 60 x 18 pixels, its far corner at 168, 76.
TEST_F(DialogTest, RectanglesAreThePixelsTheItemsAreShownAt) {
  RECT dialog{}, edit{}, client{};
  Run([&](plat::DialogDriver& d) {
    EXPECT_TRUE(plat::SetWindowPos(d.Dialog(), 100, 50, 0, 0));
    EXPECT_TRUE(plat::GetWindowRect(d.Dialog(), dialog));
    EXPECT_TRUE(plat::GetWindowRect(plat::GetDlgItem(d.Dialog(), 10), edit));
    EXPECT_TRUE(plat::GetClientRect(d.Dialog(), client));
  });
  // The edit item is 5, 5, 40 x 12 units: the half pixels round up, as where the toolkit puts it.
  EXPECT_EQ((std::vector<LONG>{dialog.left, dialog.top, dialog.right, dialog.bottom}),
            (std::vector<LONG>{100, 50, 250, 140}));
  EXPECT_EQ((std::vector<LONG>{edit.left, edit.top, edit.right, edit.bottom}), (std::vector<LONG>{108, 58, 168, 76}));
  EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{150, 90}));
}

// Patterns are split at semicolons, spaces around them are dropped, and one match is enough. A
// pattern must cover the whole name, so "*.rpl4_912" refuses "x.rpl4_9120", and "?" stands for
// exactly one character, so "a?c" refuses "ac".
TEST(FilePatterns, MatchWithoutRegardToCase) {
  struct Case {
    const char* patterns;
    const char* name;
    bool match;
  } cases[] = {
      {"*.stg4_*;*.rpl4_*", "Stage1.stg4_912", true},
      {"*.stg4_*;*.rpl4_*", "STAGE1.STG4_912", true},
      {"*.stg4_*;*.rpl4_*", "a.rpl4_912", true},
      {"*.stg4_*;*.rpl4_*", "a.stg3_912", false},
      {"*.rpl4_912", "x.rpl4_912", true},
      {"*.rpl4_912", "x.rpl4_9120", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"", "a", false},
      {" *.txt ; *.dat", "b.dat", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::MatchFilePatterns(c.patterns, c.name), c.match) << c.patterns << " " << c.name;
}

TEST(FileDialog, AScriptAnswersAndWithoutOneTheDialogIsCancelled) {
  plat::FileDialogRequest request;
  request.save = true;
  request.proposedName = "a.rpl4_912";
  plat::QueueFileDialogScript([](const plat::FileDialogRequest& r, std::string& path) {
    path = "chosen/" + r.proposedName;
    return true;
  });
  std::string path;
  EXPECT_TRUE(plat::RunFileDialog(request, path));
  EXPECT_EQ(path, "chosen/a.rpl4_912");
  path = "kept";
  // The first request used up the script, so this one is cancelled and must leave the caller's
  // path untouched.
  EXPECT_FALSE(plat::RunFileDialog(request, path));
  EXPECT_EQ(path, "kept");
}

}  // namespace

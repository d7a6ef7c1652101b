// Start-up's drawing-mode choice: when the start dialog is asked, what it shows and what it keeps.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartDlg.h"
#include "data/system/SystemData.h"
#include "data/user/BootData.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "support/ScratchDir.h"

namespace {

// Drives ChooseDrawingMode with scripted dialogs and checks its result, the Direct3D setting it
// leaves and the Boot.dat it saves. A test first puts a Boot.dat in place or leaves it out, then
// queues a script, and only then makes the call, because the script runs while the dialog is up.
// Scripts hand what they saw to the test through captured locals, checked after the call returns.
// The boot data and language are globals, so the fixture resets them around each test.
constexpr char kBootPath[] = "user_data\\Boot.dat";

// Rows write it as {drawMode, noAsk}: drawMode 0 is DirectDraw and 1 is Direct3D, so {1, 1} means
// Direct3D without asking.
struct Boot {
  int drawMode, noAsk;
};

class StartDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    plat::ClearDialogScripts();
    std::filesystem::create_directories("user_data");
    g_BootData = cBootData();
    g_SystemIni.English = 0;
  }
  void TearDown() override {
    plat::ClearDialogScripts();
    g_BootData = cBootData();
    g_SystemIni.English = 0;
  }
  // A failed ASSERT here leaves only this helper: the test is marked failed but its body runs on.
  static void WriteBoot(Boot boot) {
    cBootData data;
    data.DrawMode() = boot.drawMode;
    data.NoAsk() = boot.noAsk;
    ASSERT_EQ(data.SaveToFile(kBootPath), 1);
  }
  static bool ReadBoot(Boot& boot) {
    cBootData data;
    // Starts both fields at -1, which no case expects, so a load that left one unset could not
    // pass for a saved 0.
    data.DrawMode() = data.NoAsk() = -1;
    if (!data.LoadFromFile(kBootPath)) return false;
    boot = Boot{data.DrawMode(), data.NoAsk()};
    return true;
  }
  static bool Checked(plat::DialogDriver& driver, int id) {
    return plat::SendItemMessage(plat::GetDlgItem(driver.Dialog(), id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  ScratchDir m_dir;
};

TEST_F(StartDlgTest, WhenTheDialogIsAskedAndWhatItDecides) {
  const auto chooseDirectDraw = [](plat::DialogDriver& d) {
    d.Click(1003);
    d.Click(1000);
  };
  const auto dontAskAgain = [](plat::DialogDriver& d) {
    d.Click(1004);
    d.Key(plat::VK_RETURN);
  };
  // Settings 0 and 1 stand as they are, while 2 and 3 ask unless Boot.dat has noAsk set: 2 with
  // {0, 1} ends as 0 without a dialog. The field direct3DAfter counts only when result is true,
  // and saved means that Boot.dat exists afterwards, even if the row itself put it there.
  struct Case {
    const char* name;
    int direct3D;
    bool bootFile;
    Boot boot;
    plat::DialogScript script;  // null: the dialog must not open
    bool result;
    int direct3DAfter;
    bool saved;
    Boot savedBoot;
  } cases[] = {
      {"DirectDraw setting: no question", 0, true, {1, 0}, nullptr, true, 0, true, {1, 0}},
      {"Direct3D setting: no question", 1, false, {}, nullptr, true, 1, false, {}},
      {"ask, but Boot.dat says not to (DirectDraw)", 2, true, {0, 1}, nullptr, true, 0, true, {0, 1}},
      {"ask, but Boot.dat says not to (Direct3D)", 3, true, {1, 1}, nullptr, true, 1, true, {1, 1}},
      {"asked, DirectDraw chosen and saved", 2, false, {}, chooseDirectDraw, true, 0, true, {0, 0}},
      {"asked, not again, started with Enter", 2, false, {}, dontAskAgain, true, 1, true, {1, 1}},
      {"cancelled: start-up ends, nothing saved",
       2,
       false,
       {},
       [](plat::DialogDriver& d) { d.Click(1001); },
       false,
       2,
       false,
       {}},
      {"closed: start-up ends", 2, true, {0, 0}, [](plat::DialogDriver& d) { d.Close(); }, false, 2, true, {0, 0}},
  };
  for (Case& c : cases) {
    std::filesystem::remove("user_data/Boot.dat");
    g_BootData = cBootData();
    if (c.bootFile) WriteBoot(c.boot);
    bool opened = false;
    // Rows that open no dialog leave their script queued, and it refers to locals of a finished
    // pass, so it must go before the next one is queued.
    plat::ClearDialogScripts();
    // Queued even for rows that expect no dialog, so that an unwanted one sets opened and fails
    // the check.
    plat::QueueDialogScript([&](plat::DialogDriver& d) {
      opened = true;
      if (c.script) c.script(d);
    });
    SYSTEMINIDATA settings;
    settings.Direct3D = c.direct3D;
    EXPECT_EQ(ChooseDrawingMode(settings), c.result) << c.name;
    EXPECT_EQ(opened, static_cast<bool>(c.script)) << c.name;
    if (c.result) {
      EXPECT_EQ(settings.Direct3D, c.direct3DAfter) << c.name;
    }
    Boot saved{};
    EXPECT_EQ(ReadBoot(saved), c.saved) << c.name;
    if (c.saved) {
      EXPECT_EQ(saved.drawMode, c.savedBoot.drawMode) << c.name;
      EXPECT_EQ(saved.noAsk, c.savedBoot.noAsk) << c.name;
    }
  }
}

TEST_F(StartDlgTest, ShowsTheSavedChoiceAndReadsBackTheCheckedRadio) {
  WriteBoot({0, 0});
  // Each flag starts opposite to what is expected, so the test fails if the script never runs.
  bool direct3DOn = true, directDrawOn = false, escapeEnded = true;
  plat::QueueDialogScript([&](plat::DialogDriver& d) {
    direct3DOn = Checked(d, 1002);
    directDrawOn = Checked(d, 1003);
    d.Key(plat::VK_ESCAPE);
    escapeEnded = d.Ended();
    d.Click(1002);
    d.Click(1000);
  });
  SYSTEMINIDATA settings;
  settings.Direct3D = 2;
  EXPECT_TRUE(ChooseDrawingMode(settings));
  EXPECT_FALSE(direct3DOn);
  EXPECT_TRUE(directDrawOn);
  EXPECT_FALSE(escapeEnded) << "Escape does nothing";
  EXPECT_EQ(g_BootData.DrawMode(), 1);
  EXPECT_EQ(settings.Direct3D, 1);
}

TEST_F(StartDlgTest, TextsByLanguageAndTheGameTitle) {
  // The fixture does not reset the title, so the test puts it back itself at the end.
  const std::string savedTitle = g_SystemData.m_strTitle;
  g_SystemData.m_strTitle = "ゲーム"_sj;
  struct Case {
    int english;
    const char* start;
    const char* note;
    const char* noAsk;
    const char* group;
  } cases[] = {
      {0, "ゲーム開始"_sj, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。"_sj,
       "次回からこのダイアログを表示しない"_sj, "描画モード"_sj},
      {1, "Start", "Configure the detail settings at \"System.ini\".", "Do not ask this dialog again", "Drawing mode"},
  };
  for (const Case& c : cases) {
    g_SystemIni.English = c.english;
    std::string caption, start, cancel, note, noAsk, group, radio;
    plat::QueueDialogScript([&](plat::DialogDriver& d) {
      auto text = [&](int id) { return plat::GetWindowText(plat::GetDlgItem(d.Dialog(), id)); };
      caption = plat::GetWindowText(d.Dialog());
      start = text(1000);
      note = text(1005);
      noAsk = text(1004);
      group = text(1006);
      radio = text(1003);
      // Starting without ticking 1004 saves noAsk as 0, so the second language's pass is asked
      // again.
      d.Click(1000);
    });
    SYSTEMINIDATA settings;
    settings.Direct3D = 2;
    ChooseDrawingMode(settings);
    EXPECT_EQ(caption, std::string("ゲーム"_sj));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(noAsk, c.noAsk);
    EXPECT_EQ(group, c.group);
    EXPECT_EQ(radio, "DirectDraw");
  }
  g_SystemData.m_strTitle = savedTitle;
}

}  // namespace

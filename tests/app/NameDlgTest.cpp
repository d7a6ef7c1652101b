// The ranking-name dialog driven as a user would: typing, confirming, closing, the English label.
#include <gtest/gtest.h>

#include "app/NameDlg.h"
#include "data/system/SystemIni.h"
#include "data/user/OptionData.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "scene/SceneManager.h"
#include "shell/MainWindow.h"
#include "shell/ui/DialogResource.h"
#include "support/PlaySessionReset.h"

namespace {

// Drives the modal ranking-name dialog with scripted input, then checks its result, its texts and
// the stored name. Each test queues its script before calling Run, because DoModal blocks until
// the dialog is over and the script has to act inside it. What the script sees leaves through
// captured locals, which are checked afterwards.
constexpr int kEdit = 1003;

class NameDlgTest : public PlaySessionTest {
 protected:
  void SetUp() override {
    plat::ClearDialogScripts();
    // With 5 here the edit field is bound to the ranking name; with 0 it opens empty and OK stores
    // nothing.
    GameSession().m_nTitleSel = 5;
    g_OptionData.m_strRankingName = "aaa";
    g_SystemIni.English = 0;
  }
  void TearDown() override {
    // A script left in the queue would otherwise drive the next test's dialog.
    plat::ClearDialogScripts();
    g_OptionData = cOptionData();
    g_SystemIni.English = 0;
  }
  static LRESULT Run() {
    cNameDlg dialog(GameSession(), IDD_NAME, &g_MainWindow, 1, &g_WindowGroup);
    return dialog.DoModal(0);
  }
  static std::string ItemText(plat::DialogDriver& driver, int id) {
    return plat::GetWindowText(plat::GetDlgItem(driver.Dialog(), id));
  }
};

TEST_F(NameDlgTest, TypedNameIsStoredAsRankingName) {
  std::string shown;
  LRESULT selection = 0;
  // Starts true so that a script that never ran fails the check below.
  bool fourthTaken = true;
  std::string afterFourth;
  plat::QueueDialogScript([&](plat::DialogDriver& driver) {
    shown = ItemText(driver, kEdit);
    // EM_GETSEL packs the start in the low word and the end in the high word, so "aaa" fully
    // selected gives 0 | (3 << 16).
    selection = plat::SendItemMessage(plat::GetDlgItem(driver.Dialog(), kEdit), EM_GETSEL, 0, 0);
    // The default shows selected, so typing replaces it.
    driver.Type(kEdit, "あいう");
    driver.Type(kEdit, "え");
    afterFourth = ItemText(driver, kEdit);
    // The field's text is Shift-JIS, two bytes per kana: three take 6 bytes, and a fourth would
    // make 8.
    fourthTaken = afterFourth.size() > 6;
    driver.Key(plat::VK_RETURN);
  });
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(shown, "aaa");
  EXPECT_EQ(selection, 0 | (3 << 16));
  EXPECT_FALSE(fourthTaken);
  EXPECT_EQ(afterFourth, std::string("あいう"_sj));
  EXPECT_EQ(g_OptionData.m_strRankingName, std::string("あいう"_sj));
}

TEST_F(NameDlgTest, LeavingWithoutOkKeepsTheName) {
  struct Case {
    const char* name;
    plat::DialogScript script;
  } cases[] = {
      {"close box",
       [](plat::DialogDriver& d) {
         d.Type(kEdit, "xyz");
         d.Close();
       }},
      {"escape does nothing, then the close box",
       [](plat::DialogDriver& d) {
         d.Type(kEdit, "xyz");
         d.Key(plat::VK_ESCAPE);
         EXPECT_FALSE(d.Ended()) << "Escape must not end the dialog";
         d.Close();
       }},
  };
  for (Case& c : cases) {
    // Set again for each case, so a name stored by one cannot fail the next.
    g_OptionData.m_strRankingName = "aaa";
    plat::QueueDialogScript(c.script);
    EXPECT_EQ(Run(), 0) << c.name;
    EXPECT_EQ(g_OptionData.m_strRankingName, "aaa") << c.name;
  }
}

TEST_F(NameDlgTest, OutsideTheOptionsNothingIsBound) {
  GameSession().m_nTitleSel = 0;
  // A placeholder the dialog would not show, so the empty text below proves the script ran.
  std::string shown = "?";
  plat::QueueDialogScript([&](plat::DialogDriver& driver) {
    shown = ItemText(driver, kEdit);
    driver.Type(kEdit, "xy");
    driver.Click(1000);
  });
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(g_OptionData.m_strRankingName, "aaa");
}

TEST_F(NameDlgTest, LabelByLanguage) {
  for (int english : {0, 1}) {
    g_SystemIni.English = english;
    std::string label;
    plat::QueueDialogScript([&](plat::DialogDriver& driver) { label = ItemText(driver, 1007); });
    Run();
    EXPECT_EQ(label, english ? std::string("     Name") : std::string("登録名(3文字まで)"_sj));
  }
}

}  // namespace

// Command routing of dialogs, transfer order and the first placement's clamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "shell/ui/Control.h"
#include "shell/ui/Dialog.h"
#include "shell/ui/DialogResource.h"

namespace {

// A control that records which notifications reached it.
class RecordingControl : public cControl {
 public:
  // All controls of a case write to the same log, so the string shows the order of calls across
  // controls as well as who was called.
  RecordingControl(int type, int id, std::string* log) : cControl(type, id), m_log(log) {}
  void OnChange() override { *m_log += "change" + std::to_string(m_tag) + " "; }
  void OnKillFocus() override { *m_log += "kill" + std::to_string(m_tag) + " "; }
  void AfterCommand() override { *m_log += "after" + std::to_string(m_tag) + " "; }
  // Position of the control in its case, set by the test, which tells controls with the same id
  // apart.
  int m_tag = 0;

 private:
  std::string* m_log;
};

// Makes AddControl callable from the test body.
class RoutingDialog : public cDialog {
 public:
  using cDialog::AddControl;
};

struct ControlDef {
  int type;
  int id;
};
struct RoutingCase {
  const char* name;
  std::vector<ControlDef> controls;
  int id;
  int code;
  const char* expected;
};

TEST(DialogRouting, NotificationReachesFirstControlOfIdTakingItsCode) {
  // The expected text lists the calls in order. In the last case the edit control 0 takes the
  // update, then controls 1 and 2 both get their after-command call although the command carries
  // id 10 and theirs are 20 and 30.
  const RoutingCase cases[] = {
      {"edit update", {{CTRL_EDIT, 10}}, 10, EN_UPDATE, "change0 "},
      {"edit kill focus", {{CTRL_EDIT, 10}}, 10, EN_KILLFOCUS, "kill0 "},
      {"second edit type", {{CTRL_EDIT_2, 10}}, 10, EN_UPDATE, "change0 "},
      {"edit ignores clicks", {{CTRL_EDIT, 10}}, 10, BN_CLICKED, ""},
      {"other id", {{CTRL_EDIT, 10}}, 11, EN_UPDATE, ""},
      {"type 7 code 1", {{CTRL_TYPE_7, 10}}, 10, 1, "change0 "},
      {"type 7 has no kill focus", {{CTRL_TYPE_7, 10}}, 10, 5, ""},
      {"type 8 code 5, then after-command", {{CTRL_TYPE_8, 10}}, 10, 5, "kill0 after0 "},
      {"check boxes take nothing", {{CTRL_CHECK, 10}}, 10, EN_UPDATE, ""},
      {"passes over a control of the id that does not take the code",
       {{CTRL_CHECK, 10}, {CTRL_EDIT, 10}},
       10,
       EN_UPDATE,
       "change1 "},
      {"only the first taker", {{CTRL_EDIT, 10}, {CTRL_EDIT, 10}}, 10, EN_UPDATE, "change0 "},
      {"every type 8 control after any command",
       {{CTRL_EDIT, 10}, {CTRL_TYPE_8, 20}, {CTRL_TYPE_8, 30}},
       10,
       EN_UPDATE,
       "change0 after1 after2 "},
  };
  for (const RoutingCase& c : cases) {
    std::string log;
    std::vector<RecordingControl> controls;
    controls.reserve(c.controls.size());
    for (const ControlDef& def : c.controls) controls.emplace_back(def.type, def.id, &log);
    RoutingDialog dialog;
    // The dialog is given addresses of vector elements, so this starts only once the vector is
    // complete; growing it later could move the controls.
    for (std::size_t i = 0; i < controls.size(); ++i) {
      controls[i].m_tag = static_cast<int>(i);
      dialog.AddControl(&controls[i]);
    }
    // Packed as in WM_COMMAND, with the id in the low 16 bits and the notification code above it:
    // id 10 with EN_UPDATE (0x0400) gives 0x0400000A.
    dialog.OnCommand(static_cast<WPARAM>(c.id) | (static_cast<WPARAM>(c.code) << 16), 0);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

// A control whose showing reads another control back, as a change cascade would.
class ReadBackOnShow : public cControl {
 public:
  explicit ReadBackOnShow(cControl* other) : cControl(CTRL_PLAIN, 9999), m_other(other) {}
  // Reading the other control in the middle of a transfer is what could overwrite its variable
  // with the item's old state.
  void ToControl() override { m_other->FromControl(); }

 private:
  cControl* m_other;
};

class TransferDialog : public cDialog {
 public:
  // The check box works on the address of m_value and the cascade on the address of m_check, so
  // the members have to be declared in this order and live as long as the dialog.
  TransferDialog() : m_check(1004, &m_value), m_cascade(&m_check) {
    Thunk<TransferDialog>::Attach(this);
    Init(IDD_START, nullptr, 1, nullptr);
  }
  ~TransferDialog() override { Thunk<TransferDialog>::Detach(this); }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnInitDialog(wParam, lParam);
    // Binding waits until the base class has handled the initialisation, when the dialog's items
    // exist.
    m_check.Bind(this, 1004);
    // Shown first, so the check box's item is still unchecked when it is read.
    AddControl(&m_cascade);
    AddControl(&m_check);
    // Were the cascade's read let through, it would store the unchecked state as 0 in m_value, and
    // the check box would then be shown from that 0. The test expects 1 and a checked box.
    ToControls();
  }
  int m_value = 1;
  cCheckCtrl m_check;
  ReadBackOnShow m_cascade;
};

TEST(DialogTransfer, ShowingValuesNeverReadsThemBack) {
  plat::ClearDialogScripts();
  bool shownChecked = false;
  // The script is queued before DoModal because that call returns only when the dialog has ended;
  // the item's state can be read only while it is open.
  plat::QueueDialogScript([&](plat::DialogDriver& driver) {
    shownChecked = plat::SendItemMessage(plat::GetDlgItem(driver.Dialog(), 1004), BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
  TransferDialog dialog;
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_EQ(dialog.m_value, 1);
  EXPECT_TRUE(shownChecked);
}

TEST(DialogModal, SecondRunWhileOpenAnswersZeroAndHookFollowsCaller) {
  plat::ClearDialogScripts();
  // Starts at -1 so that a 0 afterwards can come only from the nested call.
  int inner = -1;
  bool hookedInside = false;
  TransferDialog dialog;
  plat::QueueDialogScript([&](plat::DialogDriver& driver) {
    hookedInside = cHook::IsInstalled();
    // Runs inside the outer DoModal of the same object, which must turn the second run away and
    // stay open itself.
    inner = static_cast<int>(dialog.DoModal(0));
    driver.Close();
  });
  EXPECT_FALSE(cHook::IsInstalled());
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_EQ(inner, 0);
  EXPECT_TRUE(hookedInside);
  EXPECT_FALSE(cHook::IsInstalled()) << "a hook the dialog installed goes with it";

  // Now the hook is there before the dialog starts, so the dialog must not take it away when it
  // ends.
  cHook outer;
  outer.KeyboardHook(nullptr, 0);
  plat::QueueDialogScript([](plat::DialogDriver& driver) { driver.Close(); });
  dialog.DoModal(0);
  EXPECT_TRUE(cHook::IsInstalled()) << "a hook installed before the dialog stays";
  // The hook state is shared by the whole process, so it is removed by hand before the next test.
  cHook::UnhookKeyboard();
}

TEST(WindowPlacement, ClampKeepsWindowInsideWorkArea) {
  struct Case {
    int x, y, w, h;
    int ex, ey;
  } cases[] = {
      {100, 50, 200, 100, 100, 50},    // inside: unchanged
      {-30, -5, 200, 100, 0, 0},       // off the left and top
      {500, 50, 200, 100, 440, 50},    // right edge past the work area
      {440, 50, 200, 100, 440, 50},    // right edge on the work area's edge: stays
      {441, 50, 200, 100, 440, 50},    // one pixel past
      {100, 400, 200, 100, 100, 380},  // bottom edge past
      {100, 380, 200, 100, 100, 380},
  };
  // The largest allowed position is the work area's edge less the window's size: 640 - 200 = 440
  // across and 480 - 100 = 380 down.
  const RECT work{0, 0, 640, 480};
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    ClampToWorkArea(x, y, c.w, c.h, work);
    EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
  }
}

class PlacedWindow : public cWindow {};

TEST(WindowPlacement, NoRequestedPositionLeavesWindowWhereItIs) {
  PlacedWindow window;
  window.InitGeometry(200, 100, 0, 0, 640, 480, 0, 0, 0, 0, nullptr, 0);
  // One coordinate without a request is enough to drop both: the 300 given for y is not used
  // either.
  window.SetRequestedPos(kNoRequestedPos, 300);
  window.PlaceInitially();
  // Starting values the window cannot have here, which show that GetWindowPos filled in both.
  int x = -1, y = -1;
  window.GetWindowPos(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

}  // namespace

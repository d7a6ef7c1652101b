// Dialog mode: message boxes in full screen answer with the button pressed; file dialogs keep
// palette entry 0 black while open at 8 bits.
#include <gtest/gtest.h>

#include "GfxMode.h"
#include "gfx/FileDialog.h"
#include "gfx/device/DialogMode.h"
#include "gfx/soft/SoftDevice.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/ui/MesBox.h"
#include "support/ScratchDir.h"

namespace {

// Message boxes and file dialogs run here without a user: an answerer callback returns the button,
// and a queued script plays the file dialog and can look at the palette while it is open. A
// GfxModeScope sets up the drawing mode before any dialog call. The callbacks are global state, so
// they are removed after each test.
class DialogModeTest : public testing::TestWithParam<GfxMode> {
 protected:
  // This runs even when an ASSERT ends the test early, so no callback outlives the local variables
  // it captured by reference.
  void TearDown() override {
    plat::SetMessageBoxAnswerer(nullptr);
    SetDialogModeBox(nullptr);
    plat::ClearDialogScripts();
  }
};

TEST_P(DialogModeTest, MesBoxAnswersWithTheButtonPressed) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  SetDialogModeBox(DDDialogModeBox);
  for (int answer : {IDYES, IDNO}) {
    int boxes = 0;
    plat::SetMessageBoxAnswerer([&](const std::string&, const std::string&, UINT) {
      ++boxes;
      return answer;
    });
    EXPECT_EQ(MesBox("q", "c", MB_YESNO), answer);
    EXPECT_EQ(DDMesBox("q", "c", MB_YESNO), answer);
    // MesBox goes through the installed hook and DDMesBox is called directly; each must show
    // exactly one box.
    EXPECT_EQ(boxes, 2);
  }
}

TEST(DialogMode, LostDeviceRefusesDialogModeAndTheBoxReportsFailure) {
  GfxModeScope scope(GfxMode{"D3D32Full", 1, 32, 0});
  ASSERT_TRUE(scope.Ok());
  ASSERT_TRUE(lpDevice);
  lpDevice->bLost = true;
  int boxes = 0;
  // It would answer IDYES, so a box shown despite the lost device would change both the result and
  // the count.
  plat::SetMessageBoxAnswerer([&](const std::string&, const std::string&, UINT) { return ++boxes, IDYES; });
  EXPECT_EQ(DDSetDialogMode(1), 0);
  EXPECT_EQ(DDMesBox("q", "c", MB_YESNO), 0) << "the failure is not an answer";
  EXPECT_EQ(boxes, 0);
  lpDevice->bLost = false;
  // This test does not use the fixture, so it has to remove its own answerer.
  plat::SetMessageBoxAnswerer(nullptr);
}

TEST_P(DialogModeTest, PaletteEntryZeroIsBlackOnlyWhileAFileDialogIsOpen) {
  const GfxMode& mode = GetParam();
  ScratchDir dir;
  GfxModeScope scope(mode);
  ASSERT_TRUE(scope.Ok());
  const bool eightBit = !mode.bDirect3D && mode.nBpp == 8;
  const PALETTEENTRY before = lpDDPalette ? lpDDPalette->entries[0] : PALETTEENTRY{};
  for (bool choose : {false, true}) {
    for (bool save : {false, true}) {
      // Starting at 1 rather than 0 makes the 8-bit check fail if the script never ran.
      PALETTEENTRY during{1, 1, 1, 1};
      plat::QueueFileDialogScript([&](const plat::FileDialogRequest&, std::string& path) {
        if (lpDDPalette) during = lpDDPalette->entries[0];
        path = dir.path() + "/chosen.rpl4_912";
        return choose;
      });
      std::string path;
      FileDialogParams params;
      if (save)
        SaveFileDialog(nullptr, path, params, 0);
      else
        OpenFileDialog(nullptr, path, params);
      if (!lpDDPalette) continue;
      // Outside 8 bits the entry must keep the colour it had before the dialog opened.
      const PALETTEENTRY expected = eightBit ? PALETTEENTRY{0, 0, 0, 0} : before;
      EXPECT_EQ(during.peRed, expected.peRed);
      EXPECT_EQ(during.peGreen, expected.peGreen);
      EXPECT_EQ(during.peBlue, expected.peBlue);
      EXPECT_EQ(lpDDPalette->entries[0].peRed, ScreenPal[0].peRed) << "restored whatever the outcome";
      EXPECT_EQ(lpDDPalette->entries[0].peBlue, ScreenPal[0].peBlue);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DialogModeTest, testing::ValuesIn(AllModes()), ModeName);

}  // namespace

// The toolkit side of the dialogs that needs no display: key values, layout, radio groups, the
// file filter and the dialog font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FontFamily.h"
#include "platform/dialogs/DialogLayout.h"
#include "platform/dialogs/FileChooserFilter.h"
#include "platform/input/VirtualKey.h"

namespace {

using plat::DlgItemKind;

// Checks the pure calculations behind the toolkit's dialogs, with no window opened. Each test
// walks a table of inputs and expected results: key values to virtual keys, dialog units to
// pixels, item lists to placed rectangles or radio groups, file names to accept or refuse, and
// font faces to families. The layout tests share small item builders, and the expected pixels all
// follow from 1.5 pixels a unit.
TEST(ToolkitKeys, KeyValuesBecomeTheVirtualKeysOfTheirKeys) {
  struct Case {
    unsigned keyval;  // X keysym
    int vk;
  };
  // Several key values may share one virtual key: both cases of a letter, left and right
  // modifiers, and keypad arrows with the plain ones. Function keys run in step, so F24, 23 after
  // F1, is 0x70 + 23 = 0x87. A result of 0 means the key value has no virtual key.
  const Case cases[] = {
      {0x61, 'A'},    {0x7A, 'Z'},    {0x41, 'A'},    {0x5A, 'Z'},     // a z A Z: letters by key, not case
      {0x30, '0'},    {0x39, '9'},                                     // 0 9
      {0xFF0D, 0x0D}, {0xFF8D, 0x0D},                                  // Return, KP_Enter
      {0xFF1B, 0x1B}, {0xFF08, 0x08}, {0xFF09, 0x09}, {0xFE20, 0x09},  // Escape BackSpace Tab ISO_Left_Tab
      {0x20, 0x20},                                                    // space
      {0xFF51, 0x25}, {0xFF52, 0x26}, {0xFF53, 0x27}, {0xFF54, 0x28},  // Left Up Right Down
      {0xFF96, 0x25}, {0xFF99, 0x28},                                  // KP_Left KP_Down (Num Lock off)
      {0xFF55, 0x21}, {0xFF56, 0x22}, {0xFF57, 0x23}, {0xFF50, 0x24},  // Page_Up Page_Down End Home
      {0xFF63, 0x2D}, {0xFFFF, 0x2E}, {0xFF9F, 0x2E},                  // Insert Delete KP_Delete
      {0xFFBE, 0x70}, {0xFFC5, 0x77}, {0xFFC9, 0x7B}, {0xFFD5, 0x87},  // F1 F8 F12 F24
      {0xFFB0, 0x60}, {0xFFB9, 0x69}, {0xFFAB, 0x6B}, {0xFFAF, 0x6F},  // KP_0 KP_9 KP_Add KP_Divide
      {0xFFE1, 0x10}, {0xFFE2, 0x10}, {0xFFE3, 0x11}, {0xFFE4, 0x11},  // Shift_L/R Control_L/R
      {0xFFE9, 0x12}, {0xFFEA, 0x12},                                  // Alt_L/R
      {0xFF2A, 0x19}, {0xFF23, 0x1C}, {0xFF22, 0x1D},                  // Zenkaku_Hankaku Henkan Muhenkan
      {0x3B, 0xBA},   {0x2C, 0xBC},   {0x2D, 0xBD},   {0x2E, 0xBE},   {0x2F, 0xBF},  // ; , - . /
      {0x5B, 0xDB},   {0x5C, 0xDC},   {0x5D, 0xDD},   {0x27, 0xDE},   {0x60, 0xC0},  // [ \ ] ' `
      {0x21, 0},      {0x4A2, 0},     {0xFFFFFF, 0},  {0, 0},  // '!' (a shifted character), kana, VoidSymbol, none
  };
  for (const Case& c : cases) EXPECT_EQ(plat::VirtualKeyFromKeyval(c.keyval), c.vk) << std::hex << c.keyval;
}

TEST(DialogLayout, DialogUnitsBecomePixelsRoundedHalfUp) {
  struct Case {
    int units, pixels;
  };
  // 1.5 pixels per unit both ways: odd lengths end on a half pixel, which rounds up.
  const Case cases[] = {{0, 0}, {1, 2}, {2, 3}, {7, 11}, {24, 36}, {110, 165}, {171, 257}, {222, 333}};
  for (const Case& c : cases) {
    EXPECT_EQ(plat::DialogPixelsX(c.units), c.pixels) << c.units;
    EXPECT_EQ(plat::DialogPixelsY(c.units), c.pixels) << c.units;
  }
  const plat::DlgItem edit{1003, DlgItemKind::Edit, 75, 12, 24, 14, "", true};
  // 75 units are 112.5 pixels, hence 113; the other three come out whole.
  EXPECT_EQ(plat::ItemPixels(edit), (plat::PixelRect{113, 18, 36, 21}));
  // Font sizes use a scale of their own, 4/3 instead of 3/2.
  EXPECT_EQ(plat::FontPixels(9), 12);
  EXPECT_EQ(plat::FontPixels(12), 16);
}

// A text wider in the shown font than the cell the template gave it gets its width, and what
// lies right of it makes room.
TEST(DialogLayout, ATextWiderThanItsCellWidensItAndPushesWhatLiesRightOfIt) {
  using plat::PixelRect;
  // The remark after each item is its place in pixels before any widening: x,y and width x height.
  const plat::DlgItem label{1, DlgItemKind::Static, 15, 15, 56, 16, "", false};          // 23,23 84x24
  const plat::DlgItem edit{2, DlgItemKind::Edit, 75, 12, 24, 14, "", true};              // 113,18 36x21
  const plat::DlgItem button{3, DlgItemKind::DefPushButton, 30, 35, 50, 18, "", true};   // 45,53 75x27
  const plat::DlgItem box{4, DlgItemKind::GroupBox, 10, 60, 100, 30, "", false};         // 15,90 150x45
  const plat::DlgItem boxed{5, DlgItemKind::Static, 15, 70, 90, 10, "", false};          // 23,105 135x15
  const plat::DlgItem boxedRadio{6, DlgItemKind::RadioButton, 15, 80, 20, 8, "", true};  // 23,120 30x12
  const plat::DlgItem besideBox{7, DlgItemKind::CheckBox, 120, 70, 30, 10, "", true};    // 180,105 45x15
  const plat::DlgItem belowBox{8, DlgItemKind::PushButton, 120, 95, 30, 10, "", true};   // 180,143 45x15
  struct Case {
    const char* what;
    std::vector<plat::DlgItem> items;
    int cx;
    // Width in pixels that each item's text needs, in the order of items. A need below the item's
    // own width never shrinks it, and an empty list changes nothing.
    std::vector<int> needWidths;
    std::vector<PixelRect> placed;
    int width;
  };
  // In the first case the label grows from 84 to 102, so the edit on its rows moves by 18, from
  // 113 to 131, and the dialog from 165 to 183; the button lies on lower rows and stays. In the
  // group box case the text grows by 20, the box follows from 150 to 170 to keep 7 pixels beside
  // it, and the check box right of both moves by 20, not 40. In the last case the radio button
  // ends at 83, well short of the 158 its neighbour already reaches, so nothing else changes.
  const Case cases[] = {
      {"the name dialog's label, 18 pixels short: the field moves, the dialog keeps its margin",
       {label, edit, button},
       110,
       {102, 20, 60},
       {{23, 23, 102, 24}, {131, 18, 36, 21}, {45, 53, 75, 27}},
       183},
      {"every text fits its cell: the template's places",
       {label, edit, button},
       110,
       {84, 36, 0},
       {{23, 23, 84, 24}, {113, 18, 36, 21}, {45, 53, 75, 27}},
       165},
      {"no widths measured: the template's places", {label, edit}, 110, {}, {{23, 23, 84, 24}, {113, 18, 36, 21}}, 165},
      {"an item on other rows stays where it is",
       {label, button, belowBox},
       110,
       {100, 0, 0},
       {{23, 23, 100, 24}, {45, 53, 75, 27}, {180, 143, 45, 15}},
       165},
      {"a text in a group box: the box keeps its margin; what is right of both moves once",
       {box, boxed, besideBox, belowBox},
       160,
       {0, 155, 0, 0},
       {{15, 90, 170, 45}, {23, 105, 155, 15}, {200, 105, 45, 15}, {180, 143, 45, 15}},
       260},
      {"an item that grows inside its box's margin leaves the box as it is",
       {box, boxed, boxedRadio, besideBox},
       160,
       {0, 0, 60, 0},
       {{15, 90, 150, 45}, {23, 105, 135, 15}, {23, 120, 60, 12}, {180, 105, 45, 15}},
       240},
  };
  for (const Case& c : cases) {
    plat::DlgTemplate t;
    t.cx = c.cx;
    t.cy = 100;
    t.items = c.items;
    const plat::DialogPixels shown = plat::LayOutDialog(t, c.needWidths);
    EXPECT_EQ(shown.items, c.placed) << c.what;
    EXPECT_EQ(shown.w, c.width) << c.what;
    // Widening works sideways only, so the height stays 100 units, 150 pixels.
    EXPECT_EQ(shown.h, 150) << c.what;
  }
}

// Size is fixed because the grouping cases vary only the place, which decides the box a button
// lies in.
plat::DlgItem Radio(int id, int x, int y) { return {id, DlgItemKind::RadioButton, x, y, 40, 10, "", true}; }
plat::DlgItem Box(int id, int x, int y, int cx, int cy) { return {id, DlgItemKind::GroupBox, x, y, cx, cy, "", false}; }
plat::DlgItem Label(int id) { return {id, DlgItemKind::Static, 0, 90, 40, 10, "", false}; }

TEST(DialogLayout, RadioButtonsGroupByRunAndByGroupBox) {
  struct Case {
    const char* what;
    std::vector<plat::DlgItem> items;
    // One entry per item: -1 for anything but a radio button, otherwise the index in items of the
    // first button of its group.
    std::vector<int> groups;
  };
  // A group ends where another kind of item interrupts the run or where the enclosing box changes.
  // In the two-box case the buttons at indices 2 and 3 share box 10 and get 2, while the one at
  // index 4 lies in box 11 and starts its own group. In the nested case the second button lies in
  // both boxes, and the inner one separates it from the first.
  const Case cases[] = {
      {"the start dialog's drawing modes: one run inside one box",
       {Box(1006, 15, 15, 190, 55), Radio(1002, 20, 30), Radio(1003, 80, 30), Label(1005)},
       {-1, 1, 1, -1}},
      {"another item between two runs", {Radio(1, 0, 0), Label(2), Radio(3, 0, 20), Radio(4, 0, 30)}, {0, -1, 2, 2}},
      {"one run across two boxes",
       {Box(10, 0, 0, 100, 30), Box(11, 0, 40, 100, 30), Radio(1, 5, 5), Radio(2, 5, 15), Radio(3, 5, 45)},
       {-1, -1, 2, 2, 4}},
      {"nested boxes: the innermost holds",
       {Box(10, 0, 0, 200, 100), Box(11, 100, 0, 100, 50), Radio(1, 5, 5), Radio(2, 105, 5)},
       {-1, -1, 2, 3}},
      {"no radio buttons", {Label(1), Box(2, 0, 0, 10, 10)}, {-1, -1}},
  };
  for (const Case& c : cases) {
    plat::DlgTemplate t;
    t.items = c.items;
    EXPECT_EQ(plat::RadioGroups(t), c.groups) << c.what;
  }
}

// Only the part after the last slash is matched, so a folder called "x.stg4_dir" does not let its
// readme.txt through. With no local path the displayed name is matched instead, and with neither
// the entry is refused.
TEST(FileChooserFilter, OnlyTheFileNameMatchesThePatterns) {
  struct Case {
    const char* filename;
    const char* displayName;
    bool accepted;
  };
  const char* const patterns = "*.stg4_*;*.rpl4_*";
  const Case cases[] = {
      {"/game/data/stg4/one.stg4_912", "one.stg4_912", true},
      {"/game/data/stg4/TWO.STG4_900", "TWO.STG4_900", true},
      {"/game/user_data/rpl4/r.rpl4_912", "r.rpl4_912", true},
      {"/game/x.stg4_dir/readme.txt", "readme.txt", false},  // a folder's name does not count
      {"/game/readme.txt", "readme.txt", false},
      {nullptr, "remote.rpl4_912", true},  // not a local file: the name shown
      {nullptr, nullptr, false},
      {"/game/data/", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::FileChooserAccepts(patterns, c.filename, c.displayName), c.accepted)
        << (c.filename ? c.filename : "(null)") << " / " << (c.displayName ? c.displayName : "(null)");
}

TEST(DialogFont, SystemFacesMapToTheInstalledJapaneseFamilies) {
  struct Case {
    const char* face;
    const char* family;
  };
  // The full-width "Ｐ" marks the proportional face and must lead to the proportional family: "ＭＳ
  // Ｐゴシック" gives IPAPGothic, "ＭＳ ゴシック" the fixed-width IPAGothic. Faces must match in their
  // full-width spelling, as the table has them.
  const Case cases[] = {
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"ＭＳ 明朝", "IPAMincho"},
      {"メイリオ", "IPAPGothic"},
      {"MS UI Gothic", "IPAPGothic"},
      {"Arial", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::JapaneseFontFamily(c.face), c.family) << c.face;
}

}  // namespace

// The dialog resource tables, in dialog units, with their Shift-JIS texts.
#include "shell/ui/DialogResource.h"

#include "platform/SjisLiteral.h"

namespace {
using plat::DlgItemKind;

constexpr const auto& kFontFace = "ＭＳ Ｐゴシック"_sj;
constexpr int kPictureId = 1075;

plat::DlgItem Item(int id, DlgItemKind kind, int x, int y, int cx, int cy, const char* text, bool tabStop) {
  return plat::DlgItem{id, kind, x, y, cx, cy, text, tabStop};
}

// Puts the picture in front of the given items, so every template has it as its first item; the
// file selection template, given an empty list, still ends up with one.
plat::DlgTemplate MakeTemplate(int id, const char* caption, bool hasCaption, bool visible, int cx, int cy,
                               std::vector<plat::DlgItem> items) {
  items.insert(items.begin(), Item(kPictureId, DlgItemKind::Picture, 7, 7, 20, 21, "", false));
  return plat::DlgTemplate{id, caption, hasCaption, visible, cx, cy, kFontFace, 9, std::move(items)};
}

// Built on the first call and kept until the program ends, which lets FindDialogTemplate hand out
// its address. It has no item 1001, so there is no cancel button here.
const plat::DlgTemplate& NameTemplate() {
  static const plat::DlgTemplate t =
      MakeTemplate(IDD_NAME, "", false, true, 110, 65,
                   {Item(1003, DlgItemKind::Edit, 75, 12, 24, 14, "", true),
                    Item(1000, DlgItemKind::DefPushButton, 30, 35, 50, 18, "OK", true),
                    Item(1007, DlgItemKind::Static, 15, 15, 56, 16, "登録名(3文字まで)"_sj, false)});
  return t;
}

// Ids need to differ only within one template: 1003 is a radio button here and the edit item in
// the name dialog. 1000 and 1001 are the shared IDC_DLG_OK and IDC_DLG_CANCEL.
const plat::DlgTemplate& StartTemplate() {
  static const plat::DlgTemplate t =
      MakeTemplate(IDD_START, "", true, true, 222, 171,
                   {Item(1000, DlgItemKind::DefPushButton, 80, 105, 50, 25, "ゲーム開始"_sj, true),
                    Item(1001, DlgItemKind::PushButton, 80, 140, 50, 18, "ゲーム中止"_sj, true),
                    Item(1006, DlgItemKind::GroupBox, 15, 15, 190, 55, "描画モード"_sj, false),
                    Item(1002, DlgItemKind::RadioButton, 20, 30, 42, 10, "Direct3D", true),
                    Item(1003, DlgItemKind::RadioButton, 80, 30, 45, 10, "DirectDraw", true),
                    Item(1005, DlgItemKind::Static, 20, 50, 177, 12,
                         "詳細な設定は環境設定ファイル「System.ini」で行って下さい。"_sj, false),
                    Item(1004, DlgItemKind::CheckBox, 50, 85, 120, 10, "次回からこのダイアログを表示しない"_sj, true)});
  return t;
}

// Not visible at creation: StyleOf gives it WS_POPUP and WS_CAPTION without WS_VISIBLE.
const plat::DlgTemplate& FileSelTemplate() {
  static const plat::DlgTemplate t = MakeTemplate(IDD_FILESEL, "ファイルの選択"_sj, true, false, 53, 35, {});
  return t;
}
}  // namespace

// Null for an unknown id; DoModal then logs the id and returns 0, the same result as the close box
// gives.
const plat::DlgTemplate* FindDialogTemplate(int id) {
  switch (id) {
    case IDD_NAME: return &NameTemplate();
    case IDD_START: return &StartTemplate();
    case IDD_FILESEL: return &FileSelTemplate();
  }
  return nullptr;
}

// Opens one of the program's dialogs over the game window, to look at it on a desktop:
//   dialog-show name|start|open|save [FOLDER]
// The dialog procedures here only fill the items and end on OK or cancel; what the user chose
// is printed. FOLDER is where the file dialogs start (default: the current folder).
#include <SDL.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Display.h"
#include "platform/FrameHandover.h"
#include "platform/Message.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"

namespace {

using plat::DlgItem;
using plat::DlgItemKind;
using plat::DlgTemplate;

constexpr const auto& kFontFace = "ＭＳ Ｐゴシック"_sj;

DlgTemplate MakeTemplate(int id, bool hasCaption, bool visible, int cx, int cy, std::vector<DlgItem> items) {
  items.insert(items.begin(), DlgItem{1075, DlgItemKind::Picture, 7, 7, 20, 21, "", false});
  return DlgTemplate{id, "", hasCaption, visible, cx, cy, kFontFace, 9, std::move(items)};
}

DlgTemplate NameTemplate() {
  return MakeTemplate(102, false, true, 110, 65,
                      {{1003, DlgItemKind::Edit, 75, 12, 24, 14, "", true},
                       {1000, DlgItemKind::DefPushButton, 30, 35, 50, 18, "OK", true},
                       {1007, DlgItemKind::Static, 15, 15, 56, 16, "登録名(3文字まで)"_sj, false}});
}

DlgTemplate StartTemplate() {
  return MakeTemplate(
      103, true, true, 222, 171,
      {{1000, DlgItemKind::DefPushButton, 80, 105, 50, 25, "ゲーム開始"_sj, true},
       {1001, DlgItemKind::PushButton, 80, 140, 50, 18, "ゲーム中止"_sj, true},
       {1006, DlgItemKind::GroupBox, 15, 15, 190, 55, "描画モード"_sj, false},
       {1002, DlgItemKind::RadioButton, 20, 30, 42, 10, "Direct3D", true},
       {1003, DlgItemKind::RadioButton, 80, 30, 45, 10, "DirectDraw", true},
       {1005, DlgItemKind::Static, 20, 50, 177, 12, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。"_sj, false},
       {1004, DlgItemKind::CheckBox, 50, 85, 120, 10, "次回からこのダイアログを表示しない"_sj, true}});
}

DlgTemplate FileSelTemplate() {
  DlgTemplate t = MakeTemplate(104, true, false, 53, 35, {});
  t.caption = "ファイルの選択"_sj;
  return t;
}

// Where each dialog goes: over the game window as the program places its dialogs.
void PlaceOverDisplay(HWND dialog, int dx, int dy) {
  int x = 0, y = 0;
  if (SDL_Window* window = plat::GetDisplayWindow()) SDL_GetWindowPosition(window, &x, &y);
  plat::SetWindowPos(dialog, x + dx, y + dy, 0, 0);
}

std::string g_name = "aaa"_sj;
std::string g_folder = ".";
bool g_save = false;
std::string g_chosen;

LRESULT NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  HWND edit = plat::GetDlgItem(dialog, 1003);
  switch (message) {
    case WM_INITDIALOG:
      PlaceOverDisplay(dialog, 240, 220);
      plat::SetWindowText(edit, g_name);
      plat::SetFocus(edit);
      plat::SendItemMessage(edit, EM_SETSEL, 0, 0x7FFFFFFF);
      return 1;
    case WM_COMMAND:
      if ((wParam & 0xFFFF) == 1000) {
        g_name = plat::GetWindowText(edit);
        plat::EndDialog(dialog, 1);
      }
      return 1;
    case WM_CLOSE: plat::EndDialog(dialog, 0); return 1;
  }
  return 0;
}

LRESULT StartProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      PlaceOverDisplay(dialog, 133, 104);
      plat::SetWindowText(dialog, "サンプルゲーム"_sj);
      plat::SendItemMessage(plat::GetDlgItem(dialog, 1002), BM_SETCHECK, BST_CHECKED, 0);
      return 1;
    case WM_COMMAND:
      if ((wParam & 0xFFFF) == 1000 || (wParam & 0xFFFF) == 1001) {
        std::printf("drawing mode %s, do not ask %d\n",
                    plat::SendItemMessage(plat::GetDlgItem(dialog, 1002), BM_GETCHECK, 0, 0) ? "Direct3D" : "DirectDraw",
                    static_cast<int>(plat::SendItemMessage(plat::GetDlgItem(dialog, 1004), BM_GETCHECK, 0, 0)));
        plat::EndDialog(dialog, (wParam & 0xFFFF) == 1000);
      }
      return 1;
    case WM_CLOSE: plat::EndDialog(dialog, 0); return 1;
  }
  return 0;
}

LRESULT FileSelProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return message == WM_CLOSE ? plat::EndDialog(dialog, 0) : 0;
  plat::FileDialogRequest request;
  request.owner = dialog;
  request.save = g_save;
  request.titleUtf8 = g_save ? "リプレイファイルの保存" : "ステージファイルの読み込み";
  request.folder = g_folder;
  request.filterName = g_save ? "ReplayFile ( *.rpl4_912 )" : "StageFile ( *.stg4_*;*.rpl4_* )";
  request.filterPatterns = g_save ? "*.rpl4_912" : "*.stg4_*;*.rpl4_*";
  request.proposedName = g_save ? "replay.rpl4_912" : "";
  plat::EndDialog(dialog, plat::RunFileDialog(request, g_chosen));
  return 1;
}

// As the program's hook does for a window of the system: Escape is swallowed unless an input
// method is composing, so that only the dialog's own buttons close it.
bool Hook(const plat::HookKey& key) { return !key.dialog && key.vk == 0x1B && !key.composing; }

LRESULT MainProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A frame for the game window to show behind the dialog: diagonal bands.
void PresentBackdrop() {
  std::vector<std::uint32_t> pixels(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels[static_cast<std::size_t>(y * 640 + x)] = ((x + y) / 40) % 2 ? 0x1C3A6E : 0x2E5C9A;
  plat::PresentFrame(pixels.data(), 640, 480, 640 * 4);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "";
  if (argc > 2) g_folder = argv[2];
  HWND main = plat::CreateWindow(MainProc);
  if (!plat::OpenDisplay(main, 640, 480)) {
    std::fprintf(stderr, "dialog-show: no window can be opened (%s)\n", SDL_GetError());
    return 1;
  }
  plat::ShowDisplay();
  PresentBackdrop();
  plat::SetKeyboardHook(Hook);
  plat::MSG msg;
  while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
  LRESULT result = 0;
  if (which == "name") {
    result = plat::DialogBoxParam(NameTemplate(), main, NameProc, 0);
    std::printf("name dialog %d: %s\n", static_cast<int>(result), plat::SjisToUtf8(g_name).c_str());
  } else if (which == "start") {
    result = plat::DialogBoxParam(StartTemplate(), main, StartProc, 0);
    std::printf("start dialog %d\n", static_cast<int>(result));
  } else if (which == "open" || which == "save") {
    g_save = which == "save";
    result = plat::DialogBoxParam(FileSelTemplate(), main, FileSelProc, 0);
    std::printf("file dialog %d: %s\n", static_cast<int>(result), g_chosen.c_str());
  } else {
    std::fprintf(stderr, "usage: dialog-show name|start|open|save [FOLDER]\n");
  }
  plat::CloseDisplay();
  return which.empty() ? 2 : 0;
}

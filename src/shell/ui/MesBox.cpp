// Message boxes, the error boxes with the caption "エラー", and FormatString.
#include "shell/ui/MesBox.h"

#include <atomic>
#include <cstdarg>

#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Message.h"
#include "shell/Format.h"
#include "shell/Globals.h"

namespace {
// Error texts are formatted, given their file reason by ErrorBox and shown through MesBox, which
// offers them to the registered dialog-mode box before the platform's own. Texts stay Shift-JIS up
// to the platform call and are converted to UTF-8 there. ErrorBoxUtf8 goes straight to the
// platform, as its text is UTF-8 already.
std::atomic<DialogModeBox> g_dialogModeBox{nullptr};
constexpr const auto& kErrorCaption = "エラー"_sj;
constexpr const auto& kOutOfMemory = "メモリが不足しています！"_sj;
}  // namespace

void SetDialogModeBox(DialogModeBox box) { g_dialogModeBox.store(box); }

int MesBox(const char* text, const char* caption, UINT type) {
  int result = 0;
  // The pointer is loaded once, so the test and the call use the same function even if
  // SetDialogModeBox runs in between.
  if (DialogModeBox box = g_dialogModeBox.load(); box && box(text, caption, type, result)) return result;
  return plat::ShowMessageBox(plat::SjisToUtf8(text ? text : ""), plat::SjisToUtf8(caption ? caption : ""), type);
}

void ReportUnshownBoxes() {
  plat::SetMessageBoxReport(
      [](const std::string& lineUtf8) { ReportPrintf("%s", plat::Utf8ToSjis(lineUtf8).c_str()); });
}

int ErrorBox(const char* text) { return MesBox(WithFileReason(text ? text : "").c_str(), kErrorCaption, MB_OK); }

int ErrorBoxUtf8(const std::string& textUtf8) {
  return plat::ShowMessageBox(textUtf8, plat::SjisToUtf8(kErrorCaption), MB_OK);
}

int ErrorBoxF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return ErrorBox(text.c_str());
}

int DebugBoxF(const char* format, ...) {
  // Returns before any formatting when the debug log is off.
  if (!g_bDebugLog) return 0;
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return ErrorBox(text.c_str());
}

void OutOfMemoryBox() {
  ErrorBox(kOutOfMemory);
  // Posted after the box has returned, so the caller unwinds before the close is handled.
  plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

void FormatString(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The text is complete before out changes, so an argument may point into out's old contents.
  out = FormatV(format, args);
  va_end(args);
}

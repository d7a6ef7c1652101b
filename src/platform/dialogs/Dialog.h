// Modal dialogs built from a template of items: shown through the desktop toolkit, answered by a
// test's script, or, with neither, closed at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "platform/window/Message.h"

namespace plat {

enum class DlgItemKind { Static, Picture, Edit, PushButton, DefPushButton, RadioButton, CheckBox, GroupBox };

// One item of a dialog template; geometry in dialog units, text in Shift-JIS.
struct DlgItem {
  int id = 0;
  DlgItemKind kind = DlgItemKind::Static;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string text;
  bool tabStop = false;
};

struct DlgTemplate {
  int id = 0;           // resource id, for the run log
  std::string caption;  // Shift-JIS; shown only with hasCaption
  bool hasCaption = false;
  bool visible = true;   // false: a host window nobody sees (the file-selection dialog)
  int cx = 0, cy = 0;    // dialog units
  std::string fontFace;  // Shift-JIS face name
  int fontPoints = 9;
  std::vector<DlgItem> items;
};

// Pixels per dialog unit of the dialogs' 9-point font.
constexpr double kDialogUnitX = 1.5;
constexpr double kDialogUnitY = 1.5;

// Runs the dialog modally on the calling thread: the dialog is a window (CreateWindow) whose
// procedure is `proc`; it gets WM_INITDIALOG (wParam 0, lParam `param`), then the user's actions
// as WM_COMMAND (low word the item id, high word BN_CLICKED / EN_UPDATE / EN_KILLFOCUS), WM_CLOSE
// (close box), and the keys the keyboard hook lets through, until EndDialog. Returns the result
// given to EndDialog. `parent` is the window the dialog stays over (may be null).
LRESULT DialogBoxParam(const DlgTemplate& dialogTemplate, HWND parent, WNDPROC proc, LPARAM param);
// Ends a running modal dialog with `result`; false when `dialog` is not one.
bool EndDialog(HWND dialog, LRESULT result);
// Closes every modal dialog the calling thread runs (each takes its close path, as by its close
// box) and cancels its file dialog: the program is closing under them.
void CancelModalDialogs();

// Items of a running dialog are windows too (no procedure of their own).
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND item);
// Item and caption texts are Shift-JIS. Setting an edit item's text raises EN_UPDATE as typing
// does; GetWindowText of a missing window is empty.
bool SetWindowText(HWND window, std::string_view sjis);
std::string GetWindowText(HWND window);
// BM_GETCHECK / BM_SETCHECK, EM_GETSEL (returns start | end << 16, Shift-JIS byte offsets) /
// EM_SETSEL (wParam start, lParam end; -1 or past the end means the end), on an item.
LRESULT SendItemMessage(HWND item, UINT message, WPARAM wParam, LPARAM lParam);
bool EnableWindow(HWND window, bool enable);
bool SetFocus(HWND window);
// Screen geometry of a dialog, an item or the display's window (its client area, Display.h); the
// client size; moving a dialog, or moving and sizing the display's window.
bool GetWindowRect(HWND window, RECT& rect);
bool GetClientRect(HWND window, RECT& rect);
bool SetWindowPos(HWND window, int x, int y, int width, int height);
// The desktop's usable area (without panels); the whole desktop when the system does not tell.
bool GetWorkArea(RECT& rect);
bool GetCursorPos(POINT& point);
// A key as the innermost running dialog of the calling thread saw it: the high bit (negative)
// while held. 0 when no dialog runs.
std::int16_t GetDialogKeyState(int vk);
bool SetCursorPos(int x, int y);

// The keyboard hook: sees every key of every dialog before the focused item does. `dialog` is
// null for a window of the system (a file chooser); `composing` is true while an input method
// holds an unfinished composition. Return true to swallow the key.
struct HookKey {
  HWND dialog = nullptr;
  int vk = 0;
  LPARAM lParam = 0;  // bit 31 set for a key release, as in WM_KEYUP
  bool composing = false;
};
using KeyboardHookProc = bool (*)(const HookKey& key);
// Installs the hook for the calling thread (one at a time); null removes it.
void SetKeyboardHook(KeyboardHookProc proc);
KeyboardHookProc GetKeyboardHook();

// The system's file dialogs. `filter` is the description and the patterns ("*.a;*.b"), matched
// without regard to case; paths are host paths in UTF-8. Open asks for an existing file; save
// accepts a new name and asks before replacing an existing file.
struct FileDialogRequest {
  HWND owner = nullptr;
  bool save = false;
  std::string titleUtf8;
  std::string folder;          // start folder, a host path
  std::string filterName;      // UTF-8
  std::string filterPatterns;  // "*.stg4_*;*.rpl4_*"
  std::string proposedName;    // save: the name offered
};
// True with `path` set when the user chose a file; false when cancelled.
bool RunFileDialog(const FileDialogRequest& request, std::string& path);
// True when `name` (a file name, no folder) matches one of the ';'-separated patterns: '*' any
// run of characters, '?' one character, case ignored.
bool MatchFilePatterns(std::string_view patterns, std::string_view name);

// Tests answer dialogs with scripts: each dialog that opens takes the next script queued, which
// acts on it through the driver as a user would. A script that returns without ending the dialog
// closes it. With no script queued and no display, a dialog is closed at once (its cancel path)
// and a file dialog cancelled; either way what was asked is written to the standard error stream.
class DialogDriver {
 public:
  virtual ~DialogDriver() = default;
  virtual const DlgTemplate& Template() const = 0;
  virtual HWND Dialog() const = 0;
  // Types UTF-8 text at the caret of an edit item, one character at a time (each raising
  // EN_UPDATE); a character Shift-JIS cannot hold is refused. False when it was refused.
  virtual bool Type(int id, std::string_view utf8) = 0;
  // Replaces the selection with the whole text at once, as a paste does.
  virtual bool Paste(int id, std::string_view utf8) = 0;
  // Backspace in an edit item (held while the item filters the change).
  virtual void Backspace(int id) = 0;
  // Presses a button, check box or radio button (checking it first, as a click does).
  virtual void Click(int id) = 0;
  // A key through the keyboard hook, down then up (Enter presses the default button if the hook
  // lets it through).
  virtual void Key(int vk) = 0;
  // The close box.
  virtual void Close() = 0;
  virtual bool Ended() const = 0;
};
using DialogScript = std::function<void(DialogDriver& driver)>;
using FileDialogScript = std::function<bool(const FileDialogRequest& request, std::string& path)>;
void QueueDialogScript(DialogScript script);
void QueueFileDialogScript(FileDialogScript script);
// Drops scripts left over (a test's tear-down).
void ClearDialogScripts();

}  // namespace plat

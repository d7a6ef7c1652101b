// Running modal dialogs: every item's state, the user's actions turned into messages, and who
// answers (a test's script, the desktop toolkit, or nobody).
#include "platform/dialogs/Dialog.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/Sjis.h"
#include "platform/dialogs/DialogLayout.h"
#include "platform/dialogs/DialogView.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Display.h"

namespace plat {

namespace {

// An item's state as the dialog's procedure sees it. The offsets must stay within `text`, and
// selStart may lie behind selEnd, so whoever uses them as a range orders them first.
struct Item {
  DlgItem def;
  HWND hwnd = nullptr;
  std::string text;  // Shift-JIS
  bool checked = false;
  bool enabled = true;
  int selStart = 0, selEnd = 0;  // Shift-JIS byte offsets
};

// Item windows exist for their handles alone: SendItemMessage works on the Item and never gets
// here.
LRESULT ItemProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Byte offsets where each Shift-JIS character starts, plus the end.
std::vector<int> CharStarts(const std::string& sjis) {
  std::vector<int> starts;
  std::size_t i = 0;
  while (i < sjis.size()) {
    starts.push_back(static_cast<int>(i));
    // A lead byte with nothing after it counts as a character of its own, so the walk ends exactly
    // at the size. The bytes 41 82 A0 give the starts 0, 1 and the end 3.
    i += (IsSjisLead(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size()) ? 2 : 1;
  }
  starts.push_back(static_cast<int>(sjis.size()));
  return starts;
}

// Finds the last start not behind `byte`, so an offset inside a double-byte character gives that
// character: with starts 0, 1, 3, byte 2 gives character 1.
int ByteToChar(const std::string& sjis, int byte) {
  std::vector<int> starts = CharStarts(sjis);
  return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), byte) - starts.begin()) - 1;
}

// Out-of-range characters go to the nearest end: -1 gives 0, and a number past the end gives the
// text's size. The list always holds the end, so it is never empty.
int CharToByte(const std::string& sjis, int ch) {
  std::vector<int> starts = CharStarts(sjis);
  return starts[static_cast<std::size_t>(std::clamp(ch, 0, static_cast<int>(starts.size()) - 1))];
}

// A stray continuation byte counts as one byte, so a loop over the text always moves on.
std::size_t Utf8CharLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

class RunningDialog;

// Dialogs run on the thread that opened them, innermost last.
thread_local std::vector<RunningDialog*> t_dialogs;
// Kept per thread like the dialogs, so a hook set on one thread does not see the keys of another
// thread's dialog.
thread_local KeyboardHookProc t_hook = nullptr;

// Guards both queues, which any thread may fill while a dialog takes from them.
std::mutex g_scriptMutex;
std::deque<DialogScript> g_scripts;
std::deque<FileDialogScript> g_fileScripts;

// One open dialog. Scripts act on it through Type, Click and the like, a view through the User
// calls, and the dialog's procedure reaches it by handle through OwnerOf. An action first changes
// the item, then notifies the procedure, then pumps the messages that followed. Once m_ended is
// set, further actions do nothing, but the object lives until DialogBoxParam returns.
class RunningDialog final : public DialogModel {
 public:
  RunningDialog(const DlgTemplate& dialogTemplate, WNDPROC proc)
      : m_template(dialogTemplate), m_proc(proc), m_pixels(LayOutDialog(dialogTemplate, {})) {
    m_hwnd = CreateWindow(proc);
    m_caption = dialogTemplate.caption;
    for (const DlgItem& def : dialogTemplate.items) {
      Item item;
      item.def = def;
      item.hwnd = CreateWindow(ItemProc);
      // An edit item starts empty, whatever text its template entry has.
      if (def.kind != DlgItemKind::Edit) item.text = def.text;
      m_items.push_back(std::move(item));
    }
    // Entered before WM_INITDIALOG is sent, because the procedure's calls with the dialog's handle
    // are resolved through this list.
    t_dialogs.push_back(this);
  }
  ~RunningDialog() override {
    for (Item& item : m_items) DestroyWindow(item.hwnd);
    DestroyWindow(m_hwnd);
    t_dialogs.erase(std::find(t_dialogs.begin(), t_dialogs.end(), this));
  }
  RunningDialog(const RunningDialog&) = delete;
  RunningDialog& operator=(const RunningDialog&) = delete;

  // Calls the procedure directly, not through the message queue, so its effects are complete on
  // return.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) { return m_proc(m_hwnd, message, wParam, lParam); }
  // The first result stands. Callers can therefore end a dialog again with 0 as a fallback without
  // losing the answer it gave. Nothing is destroyed here; the running loops see the flag and stop.
  void End(LRESULT result) {
    if (m_ended) return;
    m_ended = true;
    m_result = result;
  }
  LRESULT Result() const { return m_result; }
  // The quit message met while the dialog ran: it ends the dialog and is posted again after it.
  bool QuitSeen(int& code) const {
    code = m_quitCode;
    return m_quitSeen;
  }

  // With a repeated id the first item wins. The pointer stays valid for the dialog's life, as the
  // list does not change after the constructor.
  Item* FindItem(int id) {
    for (Item& item : m_items)
      if (item.def.id == id) return &item;
    return nullptr;
  }
  const Item* FindItem(int id) const { return const_cast<RunningDialog*>(this)->FindItem(id); }
  Item* FindItem(HWND hwnd) {
    for (Item& item : m_items)
      if (item.hwnd == hwnd) return &item;
    return nullptr;
  }
  bool IsDialog(HWND hwnd) const { return hwnd == m_hwnd; }
  const DialogPixels& Pixels() const { return m_pixels; }
  // The index comes from the item's address, so it must be an element of m_items, not a copy, and
  // m_pixels must keep the same order.
  const PixelRect& ItemRect(const Item& item) const {
    return m_pixels.items[static_cast<std::size_t>(&item - m_items.data())];
  }
  std::string& Caption() { return m_caption; }
  void SetView(DialogView* view) { m_view = view; }
  void Changed(const Item& item) {
    // There is a view only while DialogBoxParam runs one; under a script changes need no display.
    if (m_view) m_view->ItemChanged(item.def.id);
  }
  void SetPos(int x, int y) {
    m_x = x;
    m_y = y;
    if (m_view) m_view->DialogMoved();
  }
  bool Held(int vk) const { return vk >= 0 && vk < 256 && m_held[static_cast<std::size_t>(vk)]; }

  void Notify(const Item& item, UINT code) {
    // The id goes in the low 16 bits and the code above it: id 5 with code 0x400 gives 0x04000005.
    Send(WM_COMMAND, static_cast<WPARAM>(item.def.id & 0xFFFF) | (static_cast<WPARAM>(code) << 16),
         reinterpret_cast<LPARAM>(item.hwnd));
  }

  // The edit item's selection replaced by Shift-JIS text, then EN_UPDATE.
  void Replace(Item& item, const std::string& sjis) {
    // The selection may run backwards. Replacing 1..3 of "abcd" by "X" gives "aXd" with the caret
    // at 2.
    int start = std::min(item.selStart, item.selEnd), end = std::max(item.selStart, item.selEnd);
    item.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), sjis);
    // The caret is set before EN_UPDATE goes out, so a procedure that asks for the selection there
    // gets the new one.
    item.selStart = item.selEnd = start + static_cast<int>(sjis.size());
    Notify(item, EN_UPDATE);
    Changed(item);
  }

  // DialogDriver
  const DlgTemplate& Template() const override { return m_template; }
  HWND Dialog() const override { return m_hwnd; }
  // Enters one character at a time with a notification for each, as typing does, so the procedure
  // can change the text or end the dialog in between. On a character Shift-JIS cannot hold it
  // returns false, and those before it stay in the text.
  bool Type(int id, std::string_view utf8) override {
    Item* item = EditItem(id);
    if (!item) return false;
    for (std::size_t i = 0; i < utf8.size() && !m_ended;) {
      std::size_t n = std::min(Utf8CharLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
      std::string sjis;
      if (!Utf8ToSjisStrict(utf8.substr(i, n), sjis)) return false;
      Replace(*item, sjis);
      Pump();
      i += n;
    }
    return true;
  }
  // Unlike Type, converts the whole text first: it goes in with a single EN_UPDATE or not at all.
  bool Paste(int id, std::string_view utf8) override {
    Item* item = EditItem(id);
    std::string sjis;
    if (!item || !Utf8ToSjisStrict(utf8, sjis)) return false;
    Replace(*item, sjis);
    Pump();
    return true;
  }
  void Backspace(int id) override {
    Item* item = EditItem(id);
    if (!item) return;
    // With a selection, Backspace removes just that. Without one, the character before the caret
    // is made the selection, so that Replace removes it in both cases.
    if (item->selStart == item->selEnd) {
      if (item->selStart == 0) return;
      // One character back; a line break goes as a whole.
      int from = CharToByte(item->text, ByteToChar(item->text, item->selStart) - 1);
      // CR and LF count as two characters, and taking only the LF would leave half a line break.
      // With the caret at 4 in "ab\r\n" the removal starts at 2.
      if (item->selStart >= 2 && item->text.compare(static_cast<std::size_t>(item->selStart - 2), 2, "\r\n") == 0)
        from = item->selStart - 2;
      item->selStart = from;
    }
    // Held only around the change, so a procedure that calls GetDialogKeyState from its EN_UPDATE
    // handler finds the key down.
    m_held[VK_BACK] = true;
    Replace(*item, "");
    m_held[VK_BACK] = false;
    Pump();
  }
  void Click(int id) override {
    Item* item = FindItem(id);
    if (!item || !item->enabled || m_ended) return;
    // The check state changes before BN_CLICKED is sent, so a procedure that reads it in its
    // handler gets the new state.
    if (item->def.kind == DlgItemKind::CheckBox) item->checked = !item->checked;
    if (item->def.kind == DlgItemKind::RadioButton) CheckRadio(*item);
    Changed(*item);
    Notify(*item, BN_CLICKED);
    Pump();
  }
  void Key(int vk) override {
    UserKey(vk, false, false);
    UserKey(vk, true, false);
  }
  // Only asks: the procedure decides what WM_CLOSE does, and the dialog may still be open
  // afterwards. Callers that need it gone follow with End.
  void Close() override {
    if (m_ended) return;
    Send(WM_CLOSE, 0, 0);
    Pump();
  }
  bool Ended() const override { return m_ended; }

  // DialogModel
  std::string ItemTextUtf8(int id) const override {
    const Item* item = FindItem(id);
    return item ? SjisToUtf8(item->text) : std::string();
  }
  bool ItemChecked(int id) const override {
    const Item* item = FindItem(id);
    return item && item->checked;
  }
  bool ItemEnabled(int id) const override {
    const Item* item = FindItem(id);
    return item && item->enabled;
  }
  // Views count in characters and items in Shift-JIS bytes, so offsets are converted here and back
  // in UserEdited.
  void ItemSelection(int id, int& start, int& end) const override {
    start = end = 0;
    if (const Item* item = FindItem(id)) {
      start = ByteToChar(item->text, item->selStart);
      end = ByteToChar(item->text, item->selEnd);
    }
  }
  int FocusedItem() const override { return m_focus; }
  void DialogPos(int& x, int& y) const override {
    x = m_x;
    y = m_y;
  }
  void ShownAt(const DialogPixels& pixels) override {
    // One place per item, as the template gives them; anything else describes another dialog.
    if (pixels.items.size() == m_items.size()) m_pixels = pixels;
  }
  // Takes the view's whole text and its selection in characters. On false the item keeps its old
  // text. Changed is not called, since the view already shows what it sent.
  bool UserEdited(int id, std::string_view utf8, int selStart, int selEnd) override {
    Item* item = EditItem(id);
    std::string sjis;
    if (!item || !Utf8ToSjisStrict(utf8, sjis)) return false;
    item->text = sjis;
    item->selStart = CharToByte(sjis, selStart);
    item->selEnd = CharToByte(sjis, selEnd);
    Notify(*item, EN_UPDATE);
    Pump();
    return true;
  }
  void UserLeft(int id) override {
    if (Item* item = EditItem(id)) {
      Notify(*item, EN_KILLFOCUS);
      Pump();
    }
  }
  // The key's state is recorded first, then the hook sees it, and only a key press the hook let
  // through, outside a composition, gets the dialog's own Enter and Escape handling. True means
  // the key was taken, which also holds for keys that arrive after the end.
  bool UserKey(int vk, bool up, bool composing) override {
    if (m_ended) return true;
    if (vk >= 0 && vk < 256) m_held[static_cast<std::size_t>(vk)] = !up;
    // The last-but-one value follows the Windows key messages: a repeat count of 1, and for a
    // release also the top two bits, previously down and now going up. The cast through 32 bits
    // keeps the sign when LPARAM is wider.
    HookKey key{m_hwnd, vk, up ? static_cast<LPARAM>(static_cast<std::int32_t>(0xC0000001u)) : 1, composing};
    bool swallowed = t_hook && t_hook(key);
    if (!swallowed && !up && !composing) {
      if (vk == VK_RETURN) {
        // Enter goes to the first default button, and Click ignores it when it is disabled.
        // Without such a button the key is not taken.
        for (const Item& item : m_items)
          if (item.def.kind == DlgItemKind::DefPushButton) {
            Click(item.def.id);
            return true;
          }
      } else if (vk == VK_ESCAPE) {
        // Escape sends IDCANCEL whether or not the dialog has an item with that id, hence the null
        // handle.
        Send(WM_COMMAND, IDCANCEL | (static_cast<WPARAM>(BN_CLICKED) << 16), 0);
        swallowed = true;
      }
    }
    Pump();
    return swallowed;
  }
  // Handles what is queued and returns without waiting. It stops as soon as a message ends the
  // dialog, leaving later ones in the queue.
  void Pump() override {
    MSG msg;
    while (!m_ended && PeekMessage(msg)) {
      if (msg.message == WM_QUIT) {
        // A quit message is meant for the program's main loop too, so its code is kept for
        // DialogBoxParam to post again.
        m_quitSeen = true;
        m_quitCode = static_cast<int>(msg.wParam);
        End(0);
        break;
      }
      DispatchMessage(msg);
    }
  }

  // Records the item and tells the view; the procedure gets no focus message.
  void SetFocusTo(const Item& item) {
    m_focus = item.def.id;
    Changed(item);
  }

 private:
  // The common gate for text input: null for an unknown id, another kind of item, a disabled one
  // or an ended dialog.
  Item* EditItem(int id) {
    Item* item = FindItem(id);
    return item && item->def.kind == DlgItemKind::Edit && item->enabled && !m_ended ? item : nullptr;
  }
  // An automatic radio button unchecks the others of its group, the group the toolkit shows.
  void CheckRadio(Item& chosen) {
    // Holds one group number per item in template order, which is the order of m_items.
    const std::vector<int> groups = RadioGroups(m_template);
    const std::size_t at = static_cast<std::size_t>(&chosen - m_items.data());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      if (groups[i] != groups[at]) continue;
      Item& item = m_items[i];
      const bool on = i == at;
      if (item.checked != on) {
        item.checked = on;
        // Only buttons that lose their mark are reported here; Click reports the chosen one.
        if (!on) Changed(item);
      }
    }
  }

  DlgTemplate m_template;
  WNDPROC m_proc;
  // One rectangle per entry of m_items, in the same order; ShownAt replaces the computed ones with
  // those on the screen.
  DialogPixels m_pixels;
  HWND m_hwnd = nullptr;
  std::string m_caption;
  std::vector<Item> m_items;
  // Not owned; null except while the view runs.
  DialogView* m_view = nullptr;
  bool m_ended = false;
  LRESULT m_result = 0;
  int m_focus = 0;
  int m_x = 0, m_y = 0;
  // Indexed by virtual-key code.
  std::array<bool, 256> m_held{};
  bool m_quitSeen = false;
  int m_quitCode = 0;
};

// The dialog (innermost first) that owns a dialog or item handle on this thread.
RunningDialog* OwnerOf(HWND hwnd, Item** item = nullptr) {
  if (!hwnd) return nullptr;
  for (auto it = t_dialogs.rbegin(); it != t_dialogs.rend(); ++it) {
    // A null item tells the caller that the handle is the dialog's own. When nothing is found,
    // `item` is not written, so callers set it to null first.
    if ((*it)->IsDialog(hwnd)) {
      if (item) *item = nullptr;
      return *it;
    }
    if (Item* found = (*it)->FindItem(hwnd)) {
      if (item) *item = found;
      return *it;
    }
  }
  return nullptr;
}

// Takes the oldest script out of its queue and releases the lock before the caller runs it, so a
// script may queue others or lead to a nested dialog.
template <typename Script>
bool TakeScript(std::deque<Script>& queue, Script& script) {
  std::lock_guard<std::mutex> lock(g_scriptMutex);
  if (queue.empty()) return false;
  script = std::move(queue.front());
  queue.pop_front();
  return true;
}

// What a dialog nobody answers asked: its caption and texts.
void LogUnanswered(const DlgTemplate& dialogTemplate) {
  std::string texts;
  for (const DlgItem& item : dialogTemplate.items)
    if (!item.text.empty()) texts += (texts.empty() ? "" : " / ") + SjisToUtf8(item.text);
  std::fprintf(stderr, "[dialog %d] %s: %s -> closed\n", dialogTemplate.id, SjisToUtf8(dialogTemplate.caption).c_str(),
               texts.c_str());
}

}  // namespace

// Blocks until the dialog has ended. The procedure initialises it, then a queued script, the
// toolkit or nobody answers, in that order of preference, and whatever is still open is closed
// before the result is returned.
LRESULT DialogBoxParam(const DlgTemplate& dialogTemplate, HWND parent, WNDPROC proc, LPARAM param) {
  // Declared before the dialog so that it outlasts it.
  const ModalKeyboard keyboard;
  RunningDialog dialog(dialogTemplate, proc);
  dialog.Send(WM_INITDIALOG, 0, param);
  dialog.Pump();
  if (!dialog.Ended()) {
    // A dialog that ends inside WM_INITDIALOG (a host of a file dialog) takes no script.
    DialogScript script;
    if (TakeScript(g_scripts, script)) {
      script(dialog);
    } else if (OpenDialogToolkit()) {
      std::unique_ptr<DialogView> view = MakeDialogView(dialog, parent);
      if (view) {
        dialog.SetView(view.get());
        view->Run();
        // Cleared before the view is destroyed: the close path below may still change items, and
        // Changed would then call into a view that is gone.
        dialog.SetView(nullptr);
      }
    } else {
      LogUnanswered(dialogTemplate);
    }
  }
  // Whoever answered, the dialog ends: by its own close path, or with 0 when that does not end it.
  dialog.Close();
  // Has no effect when the dialog already ended with a result.
  dialog.End(0);
  int quitCode = 0;
  // Posted only now, so that the dialog's own Pump cannot take it again. Around a nested dialog,
  // the outer one meets it next and ends the same way.
  if (dialog.QuitSeen(quitCode)) PostQuitMessage(quitCode);
  return dialog.Result();
}

// Reaches the dialogs of the calling thread only, as the list is per thread.
void CancelModalDialogs() {
  CancelToolkitFileDialog();
  // Innermost first, as a user would close them; a close path may end an outer one too.
  const std::vector<RunningDialog*> running = t_dialogs;
  for (auto it = running.rbegin(); it != running.rend(); ++it) {
    (*it)->Close();
    (*it)->End(0);
  }
}

// Marks the dialog as ended and returns to the procedure; DialogBoxParam returns later, once its
// loop sees the mark. An item's handle is refused.
bool EndDialog(HWND dialog, LRESULT result) {
  RunningDialog* owner = OwnerOf(dialog);
  if (!owner || !owner->IsDialog(dialog)) return false;
  owner->End(result);
  return true;
}

HWND GetDlgItem(HWND dialog, int id) {
  RunningDialog* owner = OwnerOf(dialog);
  Item* item = owner && owner->IsDialog(dialog) ? owner->FindItem(id) : nullptr;
  return item ? item->hwnd : nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Item* item = nullptr;
  // A dialog's own handle gives 0, like an unknown one.
  return OwnerOf(hwnd, &item) && item ? item->def.id : 0;
}

bool SetWindowText(HWND window, std::string_view sjis) {
  Item* item = nullptr;
  RunningDialog* owner = OwnerOf(window, &item);
  if (!owner) return false;
  if (!item) {
    owner->Caption() = std::string(sjis);
    return true;
  }
  item->text = std::string(sjis);
  // The old offsets could lie past the end of the new text.
  item->selStart = item->selEnd = 0;
  owner->Changed(*item);
  // Sent before this call returns, so a procedure that sets an edit's text from its EN_UPDATE
  // handler is entered again, with the new text already in place.
  if (item->def.kind == DlgItemKind::Edit) owner->Notify(*item, EN_UPDATE);
  return true;
}

std::string GetWindowText(HWND window) {
  Item* item = nullptr;
  RunningDialog* owner = OwnerOf(window, &item);
  if (!owner) return std::string();
  return item ? item->text : owner->Caption();
}

LRESULT SendItemMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Item* item = nullptr;
  RunningDialog* owner = OwnerOf(hwnd, &item);
  if (!owner || !item) return 0;
  int length = static_cast<int>(item->text.size());
  switch (message) {
    case BM_GETCHECK: return item->checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      // Sets this item alone: other radio buttons of its group keep their state, unlike after a
      // click.
      item->checked = wParam == BST_CHECKED;
      owner->Changed(*item);
      return 0;
    case EM_GETSEL:
      // Start in the low 16 bits, end above: a selection of 3..7 gives 0x00070003.
      return static_cast<LRESULT>(item->selStart & 0xFFFF) | (static_cast<LRESULT>(item->selEnd & 0xFFFF) << 16);
    case EM_SETSEL: {
      // A negative or too large position means the end of the text, so 0 and -1 select everything.
      auto clampPos = [length](std::intptr_t v) { return v < 0 || v > length ? length : static_cast<int>(v); };
      // A start of -1 removes the selection and leaves the caret where it is.
      if (static_cast<std::intptr_t>(wParam) == -1) {
        item->selStart = item->selEnd;
      } else {
        // The order of the two does not matter: 5 and 2 select 2..5.
        item->selStart = std::min(clampPos(static_cast<std::intptr_t>(wParam)), clampPos(lParam));
        item->selEnd = std::max(clampPos(static_cast<std::intptr_t>(wParam)), clampPos(lParam));
      }
      owner->Changed(*item);
      return 0;
    }
    default: return 0;
  }
}

// Works on items only. The result says whether the handle was found, not the former state as on
// Windows.
bool EnableWindow(HWND window, bool enable) {
  Item* item = nullptr;
  RunningDialog* owner = OwnerOf(window, &item);
  if (!owner || !item) return false;
  item->enabled = enable;
  owner->Changed(*item);
  return true;
}

bool SetFocus(HWND window) {
  Item* item = nullptr;
  RunningDialog* owner = OwnerOf(window, &item);
  if (!owner || !item) return false;
  owner->SetFocusTo(*item);
  return true;
}

bool GetWindowRect(HWND window, RECT& rect) {
  // The display's window is no dialog, so it is answered before the search.
  if (window && window == GetDisplayTarget()) return GetDisplayRect(rect);
  Item* item = nullptr;
  RunningDialog* owner = OwnerOf(window, &item);
  if (!owner) return false;
  int x = 0, y = 0;
  owner->DialogPos(x, y);
  // The pixels the toolkit places the widgets at, so the program's placement sums match them.
  const DialogPixels& shown = owner->Pixels();
  const PixelRect r = item ? owner->ItemRect(*item) : PixelRect{0, 0, shown.w, shown.h};
  // Item rectangles are relative to the dialog. A dialog at 100,50 with an item at 10,20 of size
  // 80 by 24 gives 110,70 to 190,94.
  rect = RECT{x + r.x, y + r.y, x + r.x + r.w, y + r.y + r.h};
  return true;
}

// The same size as GetWindowRect gives, moved to the origin; no frame or title is taken off.
bool GetClientRect(HWND window, RECT& rect) {
  RECT screen;
  if (!GetWindowRect(window, screen)) return false;
  rect = RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
  return true;
}

bool SetWindowPos(HWND window, int x, int y, int width, int height) {
  if (window && window == GetDisplayTarget()) return SetDisplayRect(x, y, width, height);
  RunningDialog* owner = OwnerOf(window);
  if (!owner || !owner->IsDialog(window)) return false;
  // A dialog only moves; its size comes from its layout, so width and height are not used.
  owner->SetPos(x, y);
  return true;
}

// Prefers the usable area of the first display, then the whole desktop's size, and takes 640 by
// 480 when neither is known.
bool GetWorkArea(RECT& rect) {
  SDL_Rect bounds;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0) {
    rect = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    return true;
  }
  int w = 0, h = 0;
  if (!GetDesktopSize(w, h)) {
    w = 640;
    h = 480;
  }
  rect = RECT{0, 0, w, h};
  return w > 0;
}

bool GetCursorPos(POINT& point) {
  int x = 0, y = 0;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_GetGlobalMouseState(&x, &y);
  point = POINT{x, y};
  return true;
}

bool SetCursorPos(int x, int y) { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_WarpMouseGlobal(x, y) == 0; }

std::int16_t GetDialogKeyState(int vk) {
  if (t_dialogs.empty()) return 0;
  // The top bit means down, as in the Windows call, so the 16-bit result is negative for a held
  // key. Only the innermost dialog's keys count.
  return t_dialogs.back()->Held(vk) ? static_cast<std::int16_t>(0x8000) : 0;
}

void SetKeyboardHook(KeyboardHookProc proc) { t_hook = proc; }
KeyboardHookProc GetKeyboardHook() { return t_hook; }

// Answers in the same order as DialogBoxParam: script, toolkit, nobody. False stands for a
// cancelled dialog, and with nobody to answer `path` is left as it was.
bool RunFileDialog(const FileDialogRequest& request, std::string& path) {
  const ModalKeyboard keyboard;
  FileDialogScript script;
  if (TakeScript(g_fileScripts, script)) return script(request, path);
  if (OpenDialogToolkit()) return RunToolkitFileDialog(request, path);
  std::fprintf(stderr, "[file dialog] %s (%s, %s) -> cancelled\n", request.titleUtf8.c_str(), request.folder.c_str(),
               request.filterPatterns.c_str());
  return false;
}

bool MatchFilePatterns(std::string_view patterns, std::string_view name) {
  // Folds ASCII letters only; the match works on bytes, so '?' stands for one byte.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // Glob match with backtracking to the last '*'.
  auto match = [&](std::string_view pattern) {
    // `star` is the last '*' met and `mark` the place in the name up to which it has matched so
    // far.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
      if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
        ++p;
        ++n;
      } else if (p < pattern.size() && pattern[p] == '*') {
        // A star matches nothing at first and grows only when what follows it fails.
        star = p++;
        mark = n;
      } else if (star != std::string_view::npos) {
        p = star + 1;
        // Gives the star one more byte and tries the rest again. For "*.dat" and "a.b.dat" the
        // first dot matches but 'b' is not 'd', so the star grows until it holds "a.b".
        n = ++mark;
      } else {
        return false;
      }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // What is left of the pattern must be used up: "ab?" does not match "ab".
    return p == pattern.size();
  };
  std::size_t start = 0;
  // At start == size one empty pattern is looked at, which matches nothing, so an empty list or a
  // trailing ';' lets no name through.
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) end = patterns.size();
    std::string_view one = patterns.substr(start, end - start);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (!one.empty() && match(one)) return true;
    start = end + 1;
  }
  return false;
}

// Each script answers one dialog, in the order queued, whichever thread opens it.
void QueueDialogScript(DialogScript script) {
  std::lock_guard<std::mutex> lock(g_scriptMutex);
  g_scripts.push_back(std::move(script));
}

void QueueFileDialogScript(FileDialogScript script) {
  std::lock_guard<std::mutex> lock(g_scriptMutex);
  g_fileScripts.push_back(std::move(script));
}

// A script already taken is out of the queue and runs on.
void ClearDialogScripts() {
  std::lock_guard<std::mutex> lock(g_scriptMutex);
  g_scripts.clear();
  g_fileScripts.clear();
}

}  // namespace plat

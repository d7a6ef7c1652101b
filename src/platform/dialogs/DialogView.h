// Inside the platform layer: how the desktop toolkit shows a running dialog and feeds it the
// user's actions. Dialog.cpp keeps every item's state; the toolkit only mirrors it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogLayout.h"

namespace plat {

// The dialog's side, as the toolkit sees it. Texts are UTF-8 and offsets count characters here;
// the dialog keeps Shift-JIS bytes.
class DialogModel : public DialogDriver {
 public:
  virtual std::string ItemTextUtf8(int id) const = 0;
  virtual bool ItemChecked(int id) const = 0;
  virtual bool ItemEnabled(int id) const = 0;
  // The edit item's selection in characters.
  virtual void ItemSelection(int id, int& start, int& end) const = 0;
  virtual int FocusedItem() const = 0;
  // The dialog's screen position as the program placed it.
  virtual void DialogPos(int& x, int& y) const = 0;
  // Where the toolkit shows the dialog and its items, once it has measured their texts: the
  // window rectangles the program reads from then on.
  virtual void ShownAt(const DialogPixels& pixels) = 0;
  // The user changed an edit item's text (whole new text, caret/selection in characters): the
  // dialog filters it (EN_UPDATE) and may put its own text back. False when the text holds a
  // character Shift-JIS cannot hold; the item then keeps its old text.
  virtual bool UserEdited(int id, std::string_view utf8, int selStart, int selEnd) = 0;
  // The user moved the focus away from an edit item (EN_KILLFOCUS).
  virtual void UserLeft(int id) = 0;
  // A key the window got before its item, down or up: passed through the keyboard hook, then (down,
  // not composing) Enter presses the default button and Escape sends the cancel command (id 2).
  // True when the key was swallowed or handled so: the toolkit must not handle it again.
  virtual bool UserKey(int vk, bool up, bool composing) = 0;
  // Runs the messages posted to this thread meanwhile; the toolkit calls it regularly (every few
  // milliseconds) while the dialog runs.
  virtual void Pump() = 0;
};

class DialogView {
 public:
  virtual ~DialogView() = default;
  // The program changed an item (text, check, selection, enabled state or focus).
  virtual void ItemChanged(int id) = 0;
  virtual void DialogMoved() = 0;
  // Shows the dialog and runs the toolkit's loop until the model reports Ended().
  virtual void Run() = 0;
};

// The toolkit back end. OpenDialogToolkit is true when it can show windows here (a display that
// is not SDL's dummy driver); it is tried once, on the first dialog.
bool OpenDialogToolkit();
std::unique_ptr<DialogView> MakeDialogView(DialogModel& model, HWND parent);
bool RunToolkitFileDialog(const FileDialogRequest& request, std::string& path);
// Cancels the file chooser the calling thread runs now, if any.
void CancelToolkitFileDialog();

}  // namespace plat

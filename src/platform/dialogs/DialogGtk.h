// Inside the platform layer: what the GTK windows of the dialogs and file dialogs share.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "platform/window/Display.h"

namespace plat {

// Keeps `window` over the SDL window (its transient on X11) and modal; before it is shown.
void KeepOverDisplay(GtkWindow* window);

// Sends the toolkit's pending requests (a window hidden or destroyed) to the window system at
// once: once a dialog is over nothing runs the toolkit's loop, and its window would stay on
// screen.
void FlushToolkit();

// While a toolkit window runs its loop: `serve` runs every few milliseconds to serve the thread's
// own messages (as a modal loop of the system does), and the SDL window repaints without taking
// input.
class ModalPump {
 public:
  explicit ModalPump(std::function<void()> serve);
  ~ModalPump();
  ModalPump(const ModalPump&) = delete;
  ModalPump& operator=(const ModalPump&) = delete;

 private:
  static gboolean Tick(gpointer self);
  std::function<void()> serve_;
  guint source_ = 0;
  BehindModal behind_;  // the display's setting before
};

// A key event of a toolkit window as the keyboard hook sees it: false for a key without a
// virtual-key code. `composing` is true while the focused entry holds unfinished input-method
// text, before this key is handled.
bool ReadToolkitKey(GtkWindow* window, const GdkEventKey* event, int& vk, bool& composing);

}  // namespace plat

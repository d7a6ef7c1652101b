// Inside the platform layer: what the GTK windows of the dialogs and file dialogs share.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace plat {

// Keeps `window` over the SDL window (its transient on X11) and modal; before it is shown.
void KeepOverDisplay(GtkWindow* window);

// While a toolkit window runs its loop, the calling thread's own messages are still served (as
// a modal loop of the system does; `served`, if given, runs after each batch) and the SDL window repaints
// without taking input. `quit` runs when the thread is told to quit; the quit is then passed on
// to the loop outside.
class ModalPump {
 public:
  ModalPump(std::function<void()> served, std::function<void()> quit);
  ~ModalPump();
  ModalPump(const ModalPump&) = delete;
  ModalPump& operator=(const ModalPump&) = delete;

 private:
  static gboolean Tick(gpointer self);
  std::function<void()> served_;
  std::function<void()> quit_;
  guint source_ = 0;
  bool behind_ = false;  // the display's setting before
};

// A key event of a toolkit window as the keyboard hook sees it: false for a key without a
// virtual-key code. `composing` is true while the focused entry holds unfinished input-method
// text, before this key is handled.
bool ReadToolkitKey(GtkWindow* window, const GdkEventKey* event, int& vk, bool& composing);

}  // namespace plat

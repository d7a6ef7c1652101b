// GTK started once for the dialogs, their windows kept over the SDL window, which only repaints
// while one runs.
#include <SDL.h>
#include <gdk/gdkx.h>

#include <clocale>
#include <cstring>
#include <utility>

#include "platform/Thread.h"
#include "platform/dialogs/DialogGtk.h"
#include "platform/dialogs/DialogView.h"
#include "platform/window/Display.h"

namespace plat {

namespace {

bool StartToolkit() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsHeadlessRequested() || IsHeadlessDriverName(driver)) return false;
  // On the SDL window's own windowing system, so that the dialogs can stay over it.
  if (driver && std::strcmp(driver, "x11") == 0) gdk_set_allowed_backends("x11");
  if (driver && std::strcmp(driver, "wayland") == 0) gdk_set_allowed_backends("wayland");
  // GTK would set every category of the user's locale, and numbers the program writes would
  // then take its decimal comma: only the text categories follow it (input method, translations).
  gtk_disable_setlocale();
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  return gtk_init_check(nullptr, nullptr);
}

// The game window as a GDK window of `display`, or null (not X11, no window).
GdkWindow* ForeignDisplayWindow(GdkDisplay* display) {
  const unsigned long window = GetDisplaySystemId();
  if (window == 0 || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return gdk_x11_window_foreign_new_for_display(display, window);
}

}  // namespace

bool OpenDialogToolkit() {
  static const DWORD thread = GetCurrentThreadId();
  static const bool open = StartToolkit();
  // GTK serves only the thread that started it: a dialog of another thread is not shown.
  return open && GetCurrentThreadId() == thread;
}

void KeepOverDisplay(GtkWindow* window) {
  gtk_window_set_modal(window, TRUE);
  GdkWindow* owner = ForeignDisplayWindow(gtk_widget_get_display(GTK_WIDGET(window)));
  if (!owner) return;
  gtk_widget_realize(GTK_WIDGET(window));
  gdk_window_set_transient_for(gtk_widget_get_window(GTK_WIDGET(window)), owner);
  // The owner stays referenced as long as the window that names it.
  g_object_set_data_full(G_OBJECT(window), "plat-owner", owner, g_object_unref);
}

void FlushToolkit() {
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
}

ModalPump::ModalPump(std::function<void()> serve)
    : serve_(std::move(serve)),
      source_(g_timeout_add(15, Tick, this)),
      behind_(SetDisplayBehindModal({true, nullptr})) {}

ModalPump::~ModalPump() {
  g_source_remove(source_);
  SetDisplayBehindModal(behind_);
}

gboolean ModalPump::Tick(gpointer self) {
  static_cast<ModalPump*>(self)->serve_();
  return G_SOURCE_CONTINUE;
}

}  // namespace plat

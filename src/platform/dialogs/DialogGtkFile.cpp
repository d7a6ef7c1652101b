// The system's open and save dialogs as GTK's file chooser over the SDL window.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Sjis.h"
#include "platform/dialogs/DialogGtk.h"
#include "platform/dialogs/DialogView.h"
#include "platform/dialogs/FileChooserFilter.h"
#include "platform/window/Message.h"

namespace plat {

namespace {

gboolean Accepts(const GtkFileFilterInfo* info, gpointer patterns) {
  return FileChooserAccepts(*static_cast<const std::string*>(patterns), info->filename, info->display_name);
}

void AddFilter(GtkFileChooser* chooser, const FileDialogRequest& request) {
  if (request.filterPatterns.empty()) return;
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, request.filterName.c_str());
  gtk_file_filter_add_custom(
      filter, static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME), Accepts,
      new std::string(request.filterPatterns), [](gpointer patterns) { delete static_cast<std::string*>(patterns); });
  gtk_file_chooser_add_filter(chooser, filter);
}

// The chooser sizes itself from its settings once shown, which may not fit a small desktop: the
// first time it outgrows the work area it is cut down, so that its buttons stay in reach.
gboolean FitWorkArea(GtkWidget* widget, GdkEventConfigure* event, gpointer) {
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gtk_widget_get_display(widget), event->window);
  if (!monitor) return FALSE;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  if (event->width <= area.width && event->height <= area.height) return FALSE;
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(FitWorkArea), nullptr);
  gtk_window_resize(GTK_WINDOW(widget), std::min(event->width, area.width * 3 / 4),
                    std::min(event->height, area.height * 3 / 4));
  gtk_window_move(GTK_WINDOW(widget), area.x + area.width / 8, area.y + area.height / 8);
  return FALSE;
}

// Every key of the chooser passes the thread's keyboard hook first, as a window of the system
// (no dialog of ours) that the hook may swallow keys of.
gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer) {
  const KeyboardHookProc hook = GetKeyboardHook();
  HookKey key;
  if (!hook || !ReadToolkitKey(GTK_WINDOW(widget), event, key.vk, key.composing)) return FALSE;
  const bool up = event->type == GDK_KEY_RELEASE;
  // As WM_KEYDOWN / WM_KEYUP carry it: repeat count 1; a release has bits 30 and 31 set.
  key.lParam = static_cast<LPARAM>(static_cast<std::int32_t>(up ? 0xC0000001u : 1u));
  return hook(key);
}

// The chosen file's path in UTF-8. A name stored in Shift-JIS bytes is given in its UTF-8
// spelling, under which the program's paths find it; false for a name in neither.
bool ChosenPath(const char* file, std::string& path) {
  if (IsValidUtf8(file)) {
    path = file;
    return true;
  }
  if (SjisToUtf8Strict(file, path)) return true;
  std::fprintf(stderr, "[file dialog] the name of the chosen file is neither UTF-8 nor Shift-JIS: %s\n",
               SjisToUtf8(file).c_str());
  return false;
}

}  // namespace

namespace {
// The file chooser the thread runs (one at a time: it is modal) and whether it was cancelled.
thread_local GtkWidget* t_fileDialog = nullptr;
}  // namespace

void CancelToolkitFileDialog() {
  if (t_fileDialog) gtk_dialog_response(GTK_DIALOG(t_fileDialog), GTK_RESPONSE_CANCEL);
}

bool RunToolkitFileDialog(const FileDialogRequest& request, std::string& path) {
  // GTK's own words for its buttons, in the user's language.
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      request.titleUtf8.c_str(), nullptr, request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL, g_dgettext("gtk30", request.save ? "_Save" : "_Open"),
      GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  g_signal_connect(dialog, "configure-event", G_CALLBACK(FitWorkArea), nullptr);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!request.folder.empty()) {
    gchar* folder = g_canonicalize_filename(request.folder.c_str(), nullptr);
    gtk_file_chooser_set_current_folder(chooser, folder);
    g_free(folder);
  }
  AddFilter(chooser, request);
  if (request.save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!request.proposedName.empty()) gtk_file_chooser_set_current_name(chooser, request.proposedName.c_str());
  }
  g_signal_connect(dialog, "key-press-event", G_CALLBACK(OnKey), nullptr);
  g_signal_connect(dialog, "key-release-event", G_CALLBACK(OnKey), nullptr);
  if (request.owner)
    KeepOverDisplay(GTK_WINDOW(dialog));
  else
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  int response = GTK_RESPONSE_CANCEL;
  {
    bool quitting = false;
    ModalPump pump([dialog, &quitting] {
      MSG msg;
      while (!quitting && PeekMessage(msg)) {
        if (msg.message != WM_QUIT) {
          DispatchMessage(msg);
          continue;
        }
        // The quit cancels the dialog and is passed on to the loop outside, as a modal loop does.
        quitting = true;
        PostQuitMessage(static_cast<int>(msg.wParam));
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
      }
    });
    t_fileDialog = dialog;
    response = gtk_dialog_run(GTK_DIALOG(dialog));
    t_fileDialog = nullptr;
  }
  bool chosen = false;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
      chosen = ChosenPath(file, path);
      g_free(file);
    }
  }
  gtk_widget_destroy(dialog);
  FlushToolkit();
  return chosen;
}

}  // namespace plat

// Key events of the toolkit's windows as virtual keys, with the input method's composition state.
#include "platform/dialogs/DialogGtk.h"
#include "platform/input/VirtualKey.h"

namespace plat {

namespace {

constexpr const char* kComposing = "plat-composing";
constexpr const char* kTracked = "plat-composing-tracked";

void OnPreeditChanged(GtkEntry* entry, gchar* preedit, gpointer) {
  g_object_set_data(G_OBJECT(entry), kComposing, GINT_TO_POINTER(preedit && *preedit ? 1 : 0));
}

// True while the entry holds unfinished text; from the first key it sees on, it is followed.
bool Composing(GtkWidget* focus) {
  if (!focus || !GTK_IS_ENTRY(focus)) return false;
  if (!g_object_get_data(G_OBJECT(focus), kTracked)) {
    g_signal_connect(focus, "preedit-changed", G_CALLBACK(OnPreeditChanged), nullptr);
    g_object_set_data(G_OBJECT(focus), kTracked, GINT_TO_POINTER(1));
  }
  return g_object_get_data(G_OBJECT(focus), kComposing) != nullptr;
}

}  // namespace

bool ReadToolkitKey(GtkWindow* window, const GdkEventKey* event, int& vk, bool& composing) {
  // The virtual key names the key, not the character: read it without Shift and the like
  // (Num Lock stays, which tells the keypad's digits from its arrows).
  guint keyval = event->keyval;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(GTK_WIDGET(window)));
  guint plain = 0;
  const auto numLock = static_cast<GdkModifierType>(event->state & GDK_MOD2_MASK);
  if (gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode, numLock, event->group, &plain, nullptr,
                                          nullptr, nullptr))
    keyval = plain;
  vk = VirtualKeyFromKeyval(keyval);
  composing = Composing(gtk_window_get_focus(window));
  return vk != 0;
}

}  // namespace plat

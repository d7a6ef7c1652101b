// A running dialog shown as a GTK window: items placed at their template positions, the model's
// state mirrored into the widgets and the user's actions handed back to the model.
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FontFamily.h"
#include "platform/Sjis.h"
#include "platform/dialogs/DialogGtk.h"
#include "platform/dialogs/DialogLayout.h"
#include "platform/dialogs/DialogView.h"

namespace plat {

namespace {

// The themes' widgets are roomier than a dialog template's cells: made compact enough that each
// item fits the rectangle its template gives it.
constexpr const char* kCompactCss =
    ".plat-dialog entry { min-height: 0; padding: 0 2px; }"
    ".plat-dialog button { min-height: 0; min-width: 0; padding: 0 2px; }"
    ".plat-dialog checkbutton, .plat-dialog radiobutton { min-height: 0; padding: 0; }"
    ".plat-dialog check, .plat-dialog radio { min-width: 11px; min-height: 11px; margin: 0 4px 0 0; }";

void AddCompactStyle() {
  static bool added = false;
  if (added) return;
  added = true;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kCompactCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

// The template's face at its size; the widgets inside inherit it.
void SetDialogFont(GtkWidget* window, const DlgTemplate& dialogTemplate) {
  const std::string face = SjisToUtf8(dialogTemplate.fontFace);
  std::string family = JapaneseFontFamily(face);
  // Any other face is asked for by name, with the Japanese gothic behind it for what it lacks.
  if (family.empty()) family = face.empty() ? "IPAPGothic" : face + "\", \"IPAPGothic";
  const std::string css = "* { font-family: \"" + family +
                          "\"; font-size: " + std::to_string(FontPixels(dialogTemplate.fontPoints)) + "px; }";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  GtkStyleContext* style = gtk_widget_get_style_context(window);
  gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  gtk_style_context_add_class(style, "plat-dialog");
  g_object_unref(provider);
}

class GtkDialogView;

constexpr int kNoFocusSeen = std::numeric_limits<int>::min();

struct ViewItem {
  GtkDialogView* view = nullptr;
  int id = 0;
  DlgItemKind kind = DlgItemKind::Static;
  GtkWidget* widget = nullptr;
  // Radio buttons: the hidden member of the group that is on while no shown member is.
  GtkWidget* noneOn = nullptr;
  // Entries: where the caret goes after the change under way (GTK moves it only after "changed").
  int pendingCaret = -1;
  bool deleting = false;
  // A deletion not yet told to the model: typing or pasting over a selection deletes it first,
  // and the model is to see the two as one change.
  guint pendingDeletion = 0;
};

class GtkDialogView final : public DialogView {
 public:
  GtkDialogView(DialogModel& model, HWND parent);
  ~GtkDialogView() override;
  void ItemChanged(int id) override;
  void DialogMoved() override;
  void Run() override;

 private:
  void Build(const DlgTemplate& dialogTemplate);
  void AddItem(GtkWidget* fixed, const DlgItem& item, ViewItem* groupLeader);
  ViewItem* Find(int id);
  void Mirror(ViewItem& item, bool selection);
  void MirrorAll();
  // The user moves the focus without telling the model: it is set only when the program moved it.
  void MirrorFocus();
  // After each of the user's actions: the model may have changed any item or ended.
  void AfterAction();
  bool Live() const { return running_ && !model_.Ended(); }

  static void OnClicked(GtkButton* button, ViewItem* item);
  static void OnInserting(GtkEditable* editable, gchar* text, gint length, gint* position, ViewItem* item);
  static void OnDeleting(GtkEditable* editable, gint start, gint end, ViewItem* item);
  static void OnChanged(GtkEditable* editable, ViewItem* item);
  static gboolean OnDeletionDone(gpointer item);
  void Edited(ViewItem& item, int caret);
  static gboolean OnFocusOut(GtkWidget* widget, GdkEvent* event, ViewItem* item);
  static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, GtkDialogView* view);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, GtkDialogView* view);

  DialogModel& model_;
  GtkWidget* window_ = nullptr;
  std::vector<std::unique_ptr<ViewItem>> items_;
  // Set while widgets are being set from the model: their signals are then the view's own.
  bool mirroring_ = false;
  bool running_ = false;
  // The model's focused item as last mirrored.
  int focusSeen_ = kNoFocusSeen;
  GMainLoop* loop_ = nullptr;
};

GtkDialogView::GtkDialogView(DialogModel& model, HWND parent) : model_(model) {
  AddCompactStyle();
  const DlgTemplate& dialogTemplate = model.Template();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  if (!dialogTemplate.hasCaption) gtk_window_set_decorated(window, FALSE);
  SetDialogFont(window_, dialogTemplate);
  Build(dialogTemplate);
  MirrorAll();
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(OnKey), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  if (parent)
    KeepOverDisplay(window);
  else
    gtk_window_set_modal(window, TRUE);
  DialogMoved();
}

GtkDialogView::~GtkDialogView() {
  running_ = false;
  for (auto& item : items_) {
    if (item->noneOn) g_object_unref(item->noneOn);
    if (item->pendingDeletion) g_source_remove(item->pendingDeletion);
  }
  gtk_widget_destroy(window_);
  FlushToolkit();
}

void GtkDialogView::Build(const DlgTemplate& dialogTemplate) {
  GtkWidget* fixed = gtk_fixed_new();
  if (dialogTemplate.hasCaption) {
    gtk_container_add(GTK_CONTAINER(window_), fixed);
  } else {
    // Without a caption the window manager draws nothing around it: the dialog frame is ours.
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_OUT);
    gtk_container_add(GTK_CONTAINER(frame), fixed);
    gtk_container_add(GTK_CONTAINER(window_), frame);
  }
  const std::vector<int> groups = RadioGroups(dialogTemplate);
  for (std::size_t i = 0; i < dialogTemplate.items.size(); ++i) {
    const int leader = groups[i];
    ViewItem* groupLeader =
        leader >= 0 && leader != static_cast<int>(i) ? items_[static_cast<std::size_t>(leader)].get() : nullptr;
    AddItem(fixed, dialogTemplate.items[i], groupLeader);
  }
  // The template's cells were measured in the system's font; the texts are measured here in the
  // font the dialog shows, inside the window so that they have its style.
  std::vector<int> needWidths(items_.size(), 0);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (GtkWidget* widget = items_[i]->widget) gtk_widget_get_preferred_width(widget, nullptr, &needWidths[i]);
  const DialogPixels shown = LayOutDialog(dialogTemplate, needWidths);
  model_.ShownAt(shown);
  gtk_widget_set_size_request(fixed, shown.w, shown.h);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    GtkWidget* widget = items_[i]->widget;
    if (!widget) continue;
    const PixelRect& r = shown.items[i];
    gtk_widget_set_size_request(widget, r.w, r.h);
    gtk_fixed_move(GTK_FIXED(fixed), widget, r.x, r.y);
  }
}

void GtkDialogView::AddItem(GtkWidget* fixed, const DlgItem& item, ViewItem* groupLeader) {
  auto viewItem = std::make_unique<ViewItem>();
  ViewItem* self = viewItem.get();
  self->view = this;
  self->id = item.id;
  self->kind = item.kind;
  items_.push_back(std::move(viewItem));
  const std::string text = model_.ItemTextUtf8(item.id);
  GtkWidget* widget = nullptr;
  switch (item.kind) {
    case DlgItemKind::Picture: return;  // a picture item without an image shows nothing
    case DlgItemKind::Static:
      // A text keeps its lines as written: its item is given the width they need (Build), where a
      // broken line would leave a word's tail alone below it.
      widget = gtk_label_new(text.c_str());
      gtk_label_set_xalign(GTK_LABEL(widget), 0);
      gtk_label_set_yalign(GTK_LABEL(widget), 0);
      break;
    case DlgItemKind::Edit:
      widget = gtk_entry_new();
      gtk_entry_set_width_chars(GTK_ENTRY(widget), 1);
      gtk_entry_set_activates_default(GTK_ENTRY(widget), TRUE);
      gtk_entry_set_text(GTK_ENTRY(widget), text.c_str());
      g_signal_connect(widget, "insert-text", G_CALLBACK(OnInserting), self);
      g_signal_connect(widget, "delete-text", G_CALLBACK(OnDeleting), self);
      g_signal_connect(widget, "changed", G_CALLBACK(OnChanged), self);
      g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocusOut), self);
      break;
    case DlgItemKind::PushButton:
    case DlgItemKind::DefPushButton:
      widget = gtk_button_new_with_label(text.c_str());
      if (item.kind == DlgItemKind::DefPushButton) {
        gtk_widget_set_can_default(widget, TRUE);
        gtk_window_set_default(GTK_WINDOW(window_), widget);
      }
      break;
    case DlgItemKind::RadioButton: {
      if (groupLeader) {
        self->noneOn = groupLeader->noneOn;
        g_object_ref(self->noneOn);
      } else {
        // Radio groups of the system may have no member on; GTK's always have one.
        self->noneOn = g_object_ref_sink(gtk_radio_button_new(nullptr));
      }
      widget = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(self->noneOn), text.c_str());
      break;
    }
    case DlgItemKind::CheckBox: widget = gtk_check_button_new_with_label(text.c_str()); break;
    case DlgItemKind::GroupBox:
      widget = gtk_frame_new(text.c_str());
      gtk_frame_set_shadow_type(GTK_FRAME(widget), GTK_SHADOW_ETCHED_IN);
      break;
  }
  if (GTK_IS_BUTTON(widget)) g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), self);
  // Placed and sized once every text is measured (Build); a hidden widget measures nothing.
  gtk_fixed_put(GTK_FIXED(fixed), widget, 0, 0);
  gtk_widget_show(widget);
  self->widget = widget;
}

ViewItem* GtkDialogView::Find(int id) {
  for (auto& item : items_)
    if (item->id == id && item->widget) return item.get();
  return nullptr;
}

void GtkDialogView::Mirror(ViewItem& item, bool selection) {
  const bool wasMirroring = mirroring_;
  mirroring_ = true;
  GtkWidget* w = item.widget;
  const std::string text = model_.ItemTextUtf8(item.id);
  switch (item.kind) {
    case DlgItemKind::Static:
      if (text != gtk_label_get_text(GTK_LABEL(w))) gtk_label_set_text(GTK_LABEL(w), text.c_str());
      break;
    case DlgItemKind::Edit:
      if (text != gtk_entry_get_text(GTK_ENTRY(w))) {
        // The program's text replaces a deletion the model was still to be told of.
        if (item.pendingDeletion) g_source_remove(std::exchange(item.pendingDeletion, 0));
        gtk_entry_set_text(GTK_ENTRY(w), text.c_str());
        selection = true;
      }
      if (selection) {
        int start = 0, end = 0;
        model_.ItemSelection(item.id, start, end);
        gtk_editable_select_region(GTK_EDITABLE(w), start, end);
      }
      break;
    case DlgItemKind::RadioButton:
      if (model_.ItemChecked(item.id))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), TRUE);
      else if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(item.noneOn), TRUE);
      [[fallthrough]];
    case DlgItemKind::PushButton:
    case DlgItemKind::DefPushButton:
      if (text != gtk_button_get_label(GTK_BUTTON(w))) gtk_button_set_label(GTK_BUTTON(w), text.c_str());
      break;
    case DlgItemKind::CheckBox:
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), model_.ItemChecked(item.id));
      if (text != gtk_button_get_label(GTK_BUTTON(w))) gtk_button_set_label(GTK_BUTTON(w), text.c_str());
      break;
    case DlgItemKind::GroupBox: gtk_frame_set_label(GTK_FRAME(w), text.c_str()); break;
    case DlgItemKind::Picture: break;
  }
  gtk_widget_set_sensitive(w, model_.ItemEnabled(item.id));
  mirroring_ = wasMirroring;
}

void GtkDialogView::MirrorAll() {
  // The program sets the caption (SetWindowText on the dialog) without telling the view. An
  // empty one is set too: a window never given a title shows the program's name instead.
  const std::string caption = SjisToUtf8(GetWindowText(model_.Dialog()));
  const char* shown = gtk_window_get_title(GTK_WINDOW(window_));
  if (!shown || caption != shown) gtk_window_set_title(GTK_WINDOW(window_), caption.c_str());
  for (auto& item : items_)
    if (item->widget) Mirror(*item, false);
  MirrorFocus();
}

void GtkDialogView::MirrorFocus() {
  const int focus = model_.FocusedItem();
  if (focus == focusSeen_) return;
  focusSeen_ = focus;
  ViewItem* item = Find(focus);
  if (!item || gtk_widget_has_focus(item->widget)) return;
  const bool wasMirroring = mirroring_;
  mirroring_ = true;
  gtk_widget_grab_focus(item->widget);
  mirroring_ = wasMirroring;
  // Focusing an entry selects all of it: the model's selection holds.
  if (item->kind == DlgItemKind::Edit) Mirror(*item, true);
}

void GtkDialogView::AfterAction() {
  if (!running_) return;
  if (model_.Ended()) {
    if (loop_) g_main_loop_quit(loop_);
    return;
  }
  MirrorAll();
}

void GtkDialogView::ItemChanged(int id) {
  if (ViewItem* item = Find(id)) Mirror(*item, true);
  MirrorFocus();
}

void GtkDialogView::DialogMoved() {
  int x = 0, y = 0;
  model_.DialogPos(x, y);
  gtk_window_move(GTK_WINDOW(window_), x, y);
}

void GtkDialogView::Run() {
  if (model_.Ended()) return;
  running_ = true;
  MirrorAll();
  if (model_.Template().visible) {
    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
    // A widget takes the focus only once shown.
    focusSeen_ = kNoFocusSeen;
    MirrorFocus();
  }
  loop_ = g_main_loop_new(nullptr, FALSE);
  {
    ModalPump pump([this] {
      model_.Pump();
      AfterAction();
    });
    while (!model_.Ended()) g_main_loop_run(loop_);
  }
  g_main_loop_unref(loop_);
  loop_ = nullptr;
  running_ = false;
  gtk_widget_hide(window_);
  FlushToolkit();
}

void GtkDialogView::OnClicked(GtkButton* button, ViewItem* item) {
  GtkDialogView* view = item->view;
  if (view->mirroring_ || !view->Live()) return;
  // GTK turns the other members of a radio group off with a click of their own.
  if (item->kind == DlgItemKind::RadioButton && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button))) return;
  view->model_.Click(item->id);
  view->AfterAction();
}

void GtkDialogView::OnInserting(GtkEditable*, gchar* text, gint length, gint* position, ViewItem* item) {
  item->pendingCaret = *position + static_cast<int>(g_utf8_strlen(text, length));
  item->deleting = false;
  if (item->pendingDeletion) {
    g_source_remove(item->pendingDeletion);
    item->pendingDeletion = 0;
  }
}

void GtkDialogView::OnDeleting(GtkEditable*, gint start, gint, ViewItem* item) {
  item->pendingCaret = start;
  item->deleting = true;
}

void GtkDialogView::OnChanged(GtkEditable*, ViewItem* item) {
  GtkDialogView* view = item->view;
  const int caret = std::exchange(item->pendingCaret, -1);
  if (view->mirroring_ || !view->Live()) return;
  if (std::exchange(item->deleting, false)) {
    // Told once the key or paste has been handled, unless an insertion follows at once; ahead of
    // the next event, so the key is still held for the model.
    if (!item->pendingDeletion) item->pendingDeletion = g_idle_add_full(G_PRIORITY_HIGH, OnDeletionDone, item, nullptr);
    return;
  }
  view->Edited(*item, caret);
}

gboolean GtkDialogView::OnDeletionDone(gpointer data) {
  auto* item = static_cast<ViewItem*>(data);
  item->pendingDeletion = 0;
  if (item->view->Live()) item->view->Edited(*item, -1);
  return G_SOURCE_REMOVE;
}

void GtkDialogView::Edited(ViewItem& item, int caret) {
  GtkEditable* editable = GTK_EDITABLE(item.widget);
  gchar* chars = gtk_editable_get_chars(editable, 0, -1);
  const std::string text = chars;
  g_free(chars);
  int start = caret, end = caret;
  if (caret < 0 && !gtk_editable_get_selection_bounds(editable, &start, &end))
    start = end = gtk_editable_get_position(editable);
  const bool accepted = model_.UserEdited(item.id, text, start, end);
  // A refused or filtered change puts the model's text and selection back into the entry.
  if (running_ && (!accepted || model_.ItemTextUtf8(item.id) != text)) Mirror(item, true);
  AfterAction();
}

gboolean GtkDialogView::OnFocusOut(GtkWidget*, GdkEvent*, ViewItem* item) {
  GtkDialogView* view = item->view;
  if (!view->mirroring_ && view->Live()) {
    view->model_.UserLeft(item->id);
    view->AfterAction();
  }
  return FALSE;
}

gboolean GtkDialogView::OnKey(GtkWidget* widget, GdkEventKey* event, GtkDialogView* view) {
  if (!view->Live()) return FALSE;
  int vk = 0;
  bool composing = false;
  if (!ReadToolkitKey(GTK_WINDOW(widget), event, vk, composing)) return FALSE;
  // The model answers Enter and Escape itself (default button, cancel command) and says so.
  const bool swallowed = view->model_.UserKey(vk, event->type == GDK_KEY_RELEASE, composing);
  view->AfterAction();
  return swallowed || !view->Live();
}

gboolean GtkDialogView::OnDelete(GtkWidget*, GdkEvent*, GtkDialogView* view) {
  if (view->Live()) {
    view->model_.Close();
    view->AfterAction();
  }
  return TRUE;  // the window goes when the view does
}

}  // namespace

std::unique_ptr<DialogView> MakeDialogView(DialogModel& model, HWND parent) {
  return std::make_unique<GtkDialogView>(model, parent);
}

}  // namespace plat

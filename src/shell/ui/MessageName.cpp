// The names of window messages for the message trace.
#include <cstdio>

#include "shell/ui/Window.h"

namespace {
// A message number is looked up in a fixed table by a linear search, and the two functions differ
// in what they do without a match: one returns null, the other the number as decimal text. Names
// are string literals and stay valid for the whole run.
struct MessageName {
  UINT msg;
  const char* name;
};

// The messages a window of this system can receive, in number order.
constexpr MessageName kNames[] = {
    {0x0000, "WM_NULL"},          {0x0001, "WM_CREATE"},     {0x0002, "WM_DESTROY"},
    {0x0003, "WM_MOVE"},          {0x0005, "WM_SIZE"},       {0x0006, "WM_ACTIVATE"},
    {0x0007, "WM_SETFOCUS"},      {0x0008, "WM_KILLFOCUS"},  {0x000A, "WM_ENABLE"},
    {0x000B, "WM_SETREDRAW"},     {0x000C, "WM_SETTEXT"},    {0x000D, "WM_GETTEXT"},
    {0x000E, "WM_GETTEXTLENGTH"}, {0x000F, "WM_PAINT"},      {0x0010, "WM_CLOSE"},
    {0x0012, "WM_QUIT"},          {0x0014, "WM_ERASEBKGND"}, {0x0018, "WM_SHOWWINDOW"},
    {0x001C, "WM_ACTIVATEAPP"},   {0x0020, "WM_SETCURSOR"},  {0x0021, "WM_MOUSEACTIVATE"},
    {0x0024, "WM_GETMINMAXINFO"}, {0x004A, "WM_COPYDATA"},   {0x004E, "WM_NOTIFY"},
    {0x0100, "WM_KEYDOWN"},       {0x0101, "WM_KEYUP"},      {0x0102, "WM_CHAR"},
    {0x0104, "WM_SYSKEYDOWN"},    {0x0105, "WM_SYSKEYUP"},   {0x0110, "WM_INITDIALOG"},
    {0x0111, "WM_COMMAND"},       {0x0112, "WM_SYSCOMMAND"}, {0x0113, "WM_TIMER"},
    {0x0114, "WM_HSCROLL"},       {0x0115, "WM_VSCROLL"},    {0x0200, "WM_MOUSEMOVE"},
    {0x0201, "WM_LBUTTONDOWN"},   {0x0202, "WM_LBUTTONUP"},  {0x0203, "WM_LBUTTONDBLCLK"},
    {0x0204, "WM_RBUTTONDOWN"},   {0x0205, "WM_RBUTTONUP"},  {0x0206, "WM_RBUTTONDBLCLK"},
    {0x0400, "WM_USER"},
};
}  // namespace

const char* FindMessageName(UINT msg) {
  for (const MessageName& entry : kNames)
    if (entry.msg == msg) return entry.name;
  // Null lets a caller choose its own form, as the trace in cWindow::OnMessage does with
  // hexadecimal.
  return nullptr;
}

const char* GetMessageName(UINT msg) {
  if (const char* name = FindMessageName(msg)) return name;
  // One buffer serves all calls: the next unnamed message overwrites it, so a caller that keeps
  // the text must copy it first. Message 1025 gives "1025".
  static char number[16];
  std::snprintf(number, sizeof number, "%u", msg);
  return number;
}

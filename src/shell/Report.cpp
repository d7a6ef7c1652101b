// The run log Report_Game.txt and the debug log, which the player keeps switched off.
#include "shell/Report.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/FileFailure.h"
#include "platform/Sjis.h"
#include "platform/window/Message.h"
#include "shell/Format.h"
#include "shell/ui/MesBox.h"

char g_szReportPath[4096];
int g_bDebugLog;

namespace {

// One line at a time: lines of different threads never interleave.
std::mutex g_logMutex;
char g_szDebugLogPath[4096];
bool g_bDebugLogWritten;

bool StorePath(char (&dst)[4096], const char* path) {
  std::size_t n = std::strlen(path);
  if (n >= sizeof dst) return false;
  std::memcpy(dst, path, n + 1);
  return true;
}

int AppendReportLine(const std::string& text) {
  std::string line = plat::SjisToUtf8(text);
  line += '\n';
  std::lock_guard<std::mutex> lock(g_logMutex);
  // "r+": a log deleted while the program runs stays deleted; its lines are lost.
  std::FILE* f = std::fopen(g_szReportPath, "r+");
  if (!f) return 0;
  bool ok = std::fseek(f, 0, SEEK_END) == 0 && std::fwrite(line.data(), 1, line.size(), f) == line.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok ? 1 : 0;
}

// The line in the run log and, when one is open, the debug log too.
int AppendReportAndDebugLine(const std::string& text) {
  const int result = AppendReportLine(text);
  DebugLogWrite(text.c_str());
  return result;
}

}  // namespace

int ReportOpen(const char* path) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (!path || !StorePath(g_szReportPath, path)) return 0;
  std::FILE* f = std::fopen(g_szReportPath, "w");
  if (!f) {
    g_szReportPath[0] = '\0';
    return 0;
  }
  return std::fclose(f) == 0 ? 1 : 0;
}

int ReportPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return AppendReportLine(text);
}

int ReportPrintfEcho(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return AppendReportAndDebugLine(text);
}

int ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatV(format, args);
  va_end(args);
  const int result = AppendReportAndDebugLine(WithFileReason(text));
  ErrorBox(text.c_str());
  return result;
}

std::string WithFileReason(const std::string& text) {
  // A file the text names failed for a reason only the system or its reader knows ("Permission
  // denied", the damage found in it): the user is told it too, on a line of its own.
  const std::string reason = plat::FileFailureReasonIn(text);
  return reason.empty() ? text : text + "\n(" + plat::Utf8ToSjis(reason) + ")";
}

void DebugLogOpen(int enable, const char* path) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_bDebugLog = enable;
  if (!path || !StorePath(g_szDebugLogPath, path)) g_szDebugLogPath[0] = '\0';
  g_bDebugLogWritten = false;
}

void DebugLogWrite(const char* text) {
  if (!g_bDebugLog) return;
  std::string line = plat::SjisToUtf8(text);
  line += '\n';
  std::lock_guard<std::mutex> lock(g_logMutex);
  // The first line of a run starts the file afresh.
  std::FILE* f = std::fopen(g_szDebugLogPath, g_bDebugLogWritten ? "a" : "w");
  if (!f) return;
  g_bDebugLogWritten = true;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

void DebugLogPuts(const char* text) { DebugLogWrite(text); }

void DebugLogPrintf(const char* format, ...) {
  if (!g_bDebugLog) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  DebugLogWrite(text.c_str());
}

void DebugLogFatal(HWND window, const char* format, ...) {
  if (g_bDebugLog) {
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    DebugLogWrite(text.c_str());
  }
  plat::PostMessage(window, WM_CLOSE, 0, 0);
}

// Run log (Report_Game.txt), the switched-off debug log, and the system report.
// Texts and formats are Shift-JIS, as the data's; the files are written in UTF-8.
#pragma once

#include <string>

#include "platform/Types.h"

#define PLAYER_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

// Creates or empties the run log and remembers its path; 0 when it cannot be created.
int ReportOpen(const char* path);
// Appends one formatted line; 0 when the log cannot be opened (the line is lost). A ready text
// is logged as ReportPrintf("%s", text): as the format, a '%' in a file name would read
// arguments that were never passed.
int ReportPrintf(const char* format, ...) PLAYER_PRINTF(1, 2);
// As ReportPrintf, and the same text to the debug log.
int ReportPrintfEcho(const char* format, ...) PLAYER_PRINTF(1, 2);
// As ReportPrintfEcho, then shows the text in an error box; both with the file's reason
// (WithFileReason).
int ReportError(const char* format, ...) PLAYER_PRINTF(1, 2);
// The text and, when a file it names could not be read or written or was found damaged, the
// reason (the system's, or what is wrong with the file) on a line of its own, in brackets.
std::string WithFileReason(const std::string& text);
// Starts gathering the machine description on a thread of its own (measuring the processor's
// clock and finding the system font take a while) for ReportSystemInfo to take.
void StartSystemInfo();
// Appends the machine description, gathered now unless StartSystemInfo began it; 0 when the run
// log cannot be opened.
int ReportSystemInfo();

// The debug log is switched off in the player: these write nothing while it is off.
void DebugLogOpen(int enable, const char* path);
void DebugLogWrite(const char* text);
void DebugLogPuts(const char* text);
void DebugLogPrintf(const char* format, ...) PLAYER_PRINTF(1, 2);
// Writes like DebugLogPrintf when enabled, and always posts WM_CLOSE to the window.
void DebugLogFatal(HWND window, const char* format, ...) PLAYER_PRINTF(2, 3);

// PATH_MAX rather than 260: a deep game folder must not stop the start.
extern char g_szReportPath[4096];
extern int g_bDebugLog;

// Trace lines, kept in a scroll-back that a console window can show. Each library has its own.
//
// The product only prints; the window, its line input and the log files are there for a test console to use.
// All of it belongs to one thread.
#pragma once

#include <windows.h>

// The commands of the console's menu, which its host procedure carries out.
enum : WORD { IDM_TRACE_LOG = 100, IDM_TRACE_EXIT, IDM_TRACE_CLEAR, IDM_TRACE_FONT };

// A formatted text, and a typed line, is cut to one character less than this.
constexpr int kTraceTextSize = 1024;

int TracePrintf(const char* format, ...);
int TraceConsolePrintf(const char* format, ...);
int TraceLogPrintf(const char* format, ...);
int TraceLogAndPrintf(const char* format, ...);
int TraceAltLogAndPrintf(const char* format, ...);

// Cuts the first line, with its line break, off a text. Null when the text is empty.
char* TraceNextLine(char* text);
void TraceDump(const void* data, int length);
int TraceDumpToString(char* target, const void* data, int length);

void TraceClear();
void TraceClearWindow();
void TraceSaveToFile(const char* path);
void TraceBackspace();
void TraceBackspaceAfter(int count);
void TraceTruncateLine(int position);

// The driver's console has one log file, which gets no start line, takes its name from string 1111 rather than
// string 1, and formats as wsprintf does.
enum class TraceFlavour { Full, Driver };
int TraceInit(HINSTANCE module, TraceFlavour flavour = TraceFlavour::Full);

// The host procedure gets every message after the console, and gives the result.
HWND TraceCreateWindow(HINSTANCE module, const char* title, int showCommand, WNDPROC host);
LRESULT CALLBACK TraceWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void TraceChooseFont();
void TracePumpMessage();

// Reads do not nest: inside another, they give null at once.
char* TraceGetLine(char* target);
char* TraceReadLineEcho(char* target);
char* TraceReadLineQuiet(char* target);
char TraceGetChar();
char TraceReadCharEcho();

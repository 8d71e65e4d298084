// The scroll-back, and printing into it.
#include "trace/scrollback.h"

#include <algorithm>
#include <cstring>

#include "win/text.h"

namespace {

constexpr int kRepaintMargin = 4;

int Print(const char* format, va_list arguments) {
  const std::string text = Console().Format(format, arguments);
  Console().Add(text);
  return text.size();
}

}  // namespace

TraceConsole& Console() {
  static TraceConsole console;
  return console;
}

std::string TraceConsole::Format(const char* format, va_list arguments) const {
  if (flavour == TraceFlavour::Full) return win::FormatList(format, arguments).substr(0, kTraceTextSize - 1);
  char text[kTraceTextSize + 1] = "";
  wvsprintfA(text, format, arguments);
  return text;
}

void TraceConsole::Add(std::string text) {
  while (const char* line = TraceNextLine(text.data())) {
    const std::string_view piece = line;
    const bool ended = piece.ends_with('\r') || piece.ends_with('\n');
    lines.front() += piece.substr(0, piece.size() - ended);
    RepaintLastLine();
    if (!ended) continue;
    if (lines.size() == kLines) lines.pop_back();
    lines.emplace_front();
    if (window) ScrollWindow(window, 0, -lineHeight, nullptr, nullptr);
  }
}

void TraceConsole::RepaintLastLine() const {
  RECT strip;
  if (!window || !GetClientRect(window, &strip)) return;
  strip.top = strip.bottom - lineHeight - kRepaintMargin;
  InvalidateRect(window, &strip, TRUE);
  UpdateWindow(window);
}

int TracePrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = Print(format, arguments);
  va_end(arguments);
  return length;
}

int TraceConsolePrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = Print(format, arguments);
  va_end(arguments);
  return length;
}

char* TraceNextLine(char* text) {
  static char line[kTraceTextSize];
  const std::string_view rest = text;
  if (rest.empty()) return nullptr;
  const size_t length = std::min({rest.find_first_of("\r\n"), rest.size() - 1, sizeof line - 2}) + 1;
  win::CopyText(line, rest.substr(0, length));
  std::memmove(text, text + length, rest.size() - length + 1);
  return line;
}

void TraceClear() {
  Console().lines.assign(1, {});
  if (Console().window) InvalidateRect(Console().window, nullptr, TRUE);
}

void TraceClearWindow() { TraceClear(); }

void TraceTruncateLine(int position) {
  std::string& line = Console().lines.front();
  if (position < 0 || std::ssize(line) <= position) {
    MessageBeep(MB_OK);
    return;
  }
  line.resize(position);
  Console().RepaintLastLine();
}

void TraceBackspaceAfter(int count) {
  const int length = Console().lines.front().size();
  TraceTruncateLine(length > count ? length - 1 : length);
}

void TraceBackspace() { TraceBackspaceAfter(0); }

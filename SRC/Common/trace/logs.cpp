// The log files, which processes share through named mutexes, and hex dumps.
#include <algorithm>
#include <cstring>
#include <ranges>
#include <span>

#include "trace/scrollback.h"
#include "win/file.h"
#include "win/text.h"

namespace {

constexpr size_t kDumpRowBytes = 16;

struct Log {
  const char* path;
  const char* mutexName;
  win::Handle mutex;
};

Log g_log{"c:/log.fil", "OrvaneLumetraLogFileMutex", {}};
Log g_altLog{"c:/alt_log.fil", "alt_OrvaneLumetraLogFileMutex", {}};

void AppendText(const char* path, std::string_view text) {
  std::string bytes;
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  if (const win::File file = win::File::OpenForAppending(path)) file.Write(bytes.data(), bytes.size());
}

enum class Echo { Off, On };

int Write(const Log& log, Echo echo, const char* format, va_list arguments) {
  const std::string text = Console().Format(format, arguments);
  if (log.mutex) WaitForSingleObject(log.mutex.Get(), INFINITE);
  AppendText(log.path, text);
  if (log.mutex) ReleaseMutex(log.mutex.Get());
  if (echo == Echo::On) Console().Add(text);
  return text.size();
}

std::string DumpRow(const void* data, int length, int offset) {
  const std::span bytes(static_cast<const uint8_t*>(data) + offset, std::min<size_t>(length - offset, kDumpRowBytes));
  std::string digits;
  std::string characters;
  for (const uint8_t byte : bytes) {
    digits += win::Format("%02X ", byte);
    characters += byte >= ' ' && byte <= '~' ? byte : '.';
  }
  digits.resize(3 * kDumpRowBytes, ' ');
  characters.resize(kDumpRowBytes, ' ');
  return win::Format("%04X %s |%s|", offset, digits.c_str(), characters.c_str());
}

}  // namespace

void StartTraceLogs() {
  if (Console().flavour == TraceFlavour::Full) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string line = win::Format("\nLog started %02d/%02d/%02d %02d:%02d:%02d\n", now.wMonth, now.wDay,
                                         now.wYear % 100, now.wHour, now.wMinute, now.wSecond);
    AppendText(g_log.path, line);
    AppendText(g_altLog.path, line);
    g_altLog.mutex.Reset(CreateMutexA(nullptr, FALSE, g_altLog.mutexName));
  }
  g_log.mutex.Reset(CreateMutexA(nullptr, FALSE, g_log.mutexName));
}

int TraceLogPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = Write(g_log, Echo::Off, format, arguments);
  va_end(arguments);
  return length;
}

int TraceLogAndPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = Write(g_log, Echo::On, format, arguments);
  va_end(arguments);
  return length;
}

int TraceAltLogAndPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = Write(g_altLog, Echo::On, format, arguments);
  va_end(arguments);
  return length;
}

void TraceSaveToFile(const char* path) {
  std::string text;
  for (const std::string& line : Console().lines | std::views::reverse) {
    if (!line.empty()) text += line + '\n';
  }
  AppendText(path, text);
}

void TraceDump(const void* data, int length) {
  for (int offset = 0; offset < length; offset += kDumpRowBytes) {
    TracePrintf("%s\n", DumpRow(data, length, offset).c_str());
  }
}

int TraceDumpToString(char* target, const void* data, int length) {
  int offset = 0;
  for (; offset < length; offset += kDumpRowBytes) std::strcat(target, DumpRow(data, length, offset).c_str());
  return offset;
}

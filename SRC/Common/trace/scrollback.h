// What the parts of the trace console share.
#pragma once

#include <deque>
#include <string>

#include "common/trace.h"

struct TraceConsole {
  static constexpr size_t kLines = 8192;
  static constexpr int kDefaultLineHeight = 16;

  std::deque<std::string> lines{1};  // the line being composed, then the finished ones, newest first
  HWND window = nullptr;
  int lineHeight = kDefaultLineHeight;
  TraceFlavour flavour = TraceFlavour::Full;

  std::string Format(const char* format, va_list arguments) const;
  void Add(std::string text);
  void RepaintLastLine() const;
};

TraceConsole& Console();

// Writes the start lines and creates the mutexes.
void StartTraceLogs();

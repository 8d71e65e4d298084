// The record through which a long operation tells its caller how far it has come.
#pragma once

#include <windows.h>

#include <cstdint>

namespace imaging {

enum class Notice : int {
  Begin = 1,
  Range = 2,     // first and second are its start and end
  Position = 4,  // first is the position
};

struct Progress {
  int (*callback)(Progress& record, Notice notice, uint16_t first, uint16_t second);
  const char* name;
  HWND window;
  alignas(4) uint16_t position;
  alignas(4) uint16_t rangeStart;
  alignas(4) uint16_t rangeEnd;
};
static_assert(sizeof(Progress) == 24);

}  // namespace imaging

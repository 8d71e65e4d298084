/*
 * Keeps the latest driver code, and the system error recorded with it, for any thread to read.
 */
#include "errors/driver_error.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<int> currentCode = DRVERR_UNKNOWNSENSE;
std::atomic<DWORD> currentSystemError = 0;

}  // namespace

int SetDriverError(int code) {
  // Read first, before another call can change it.
  currentSystemError = GetLastError();
  currentCode = code;
  return code;
}

int GetDriverError() { return currentCode; }

unsigned long GetDriverSystemError() { return currentSystemError; }

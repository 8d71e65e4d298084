// The right to be the one open source of the machine. It is a named mutex, and what counts is that it exists: Windows
// takes it away with its process, so that a crashed application does not lock the scanner.
#pragma once

#include "quibbin/quibbin_api.h"
#include "win/sync.h"

class SingleOpen {
 public:
  // QUIBBIN_OPENED, or the result that quibbinOpen fails with.
  int Take() {
    SetLastError(ERROR_SUCCESS);
    win::Handle mutex(CreateMutexA(nullptr, FALSE, kName));
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) return QUIBBIN_IN_USE;
    if (!mutex) return QUIBBIN_FAILED;
    if (WaitForSingleObject(mutex.Get(), INFINITE) == WAIT_FAILED) return QUIBBIN_WAIT_FAILED;
    ReleaseMutex(mutex.Get());
    m_mutex = std::move(mutex);
    return QUIBBIN_OPENED;
  }

  void Release() { m_mutex.Reset(); }

 private:
  static constexpr char kName[] = "quibbin data mutex";

  win::Handle m_mutex;
};

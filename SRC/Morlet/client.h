// Whoever started the driver: where its events go and which window owns its message boxes.
#pragma once

#include <windows.h>

#include <atomic>

#include "morlet/driver_api.h"

struct Client {
  void Notify(int event, unsigned long parameter = 0) const {
    if (const ScanEventCallback target = callback) target(event, parameter);
  }

  std::atomic<ScanEventCallback> callback = nullptr;
  std::atomic<HWND> ownerWindow = nullptr;
};

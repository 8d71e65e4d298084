// Notice of the source manager that opened the source being freed.
//
// A host may free its source manager with the source still open, and a manager of the second version does not free
// its sources then: nothing calls the source again, and the scanner would stay claimed until the process ends. The
// loader tells of every library that it frees, under its lock, so what the notice does must be as little as a
// detaching library may do.
#pragma once

#include <windows.h>

class ManagerWatch {
 public:
  ManagerWatch() = default;
  ManagerWatch(const ManagerWatch&) = delete;
  ManagerWatch& operator=(const ManagerWatch&) = delete;

  // `inManager` is an address in the manager's code. Without the loader's notices, nothing is watched.
  void Start(const void* inManager, void (*freed)());
  // Also under the loader's lock, when this library goes.
  void Stop();

 private:
  static void CALLBACK OnNotice(ULONG reason, const void* notice, void* watch);

  HMODULE m_manager = nullptr;
  void (*m_freed)() = nullptr;
  void* m_cookie = nullptr;
};

/*
 * Turns the loader's unload notices into one callback for one library. Start finds the module that
 * holds the given address and registers with ntdll, OnNotice compares each unloaded base with that
 * module, and Stop withdraws the registration and forgets the module.
 */
#include "manager_watch.h"

#include <utility>

#include "win/handles.h"

namespace {

// The loader's notices, which the toolchain's headers do not declare.
constexpr ULONG kUnloaded = 2;

struct Notice {
  ULONG flags;
  const void* fullName;
  const void* baseName;
  void* base;
  ULONG size;
};

using NoticeProc = void CALLBACK(ULONG reason, const void* notice, void* context);
using RegisterProc = LONG NTAPI(ULONG flags, NoticeProc* callback, void* context, void** cookie);
using UnregisterProc = LONG NTAPI(void* cookie);

HMODULE Ntdll() { return GetModuleHandleA("ntdll.dll"); }

}  // namespace

void ManagerWatch::Start(const void* inManager, void (*freed)()) {
  Stop();
  // Without the unchanged count, the lookup itself would hold the library, and the unload it waits
  // for would not come.
  constexpr DWORD kByAddress = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (!GetModuleHandleExA(kByAddress, static_cast<const char*>(inManager), &m_manager)) return;
  const auto start = win::Library::Find<RegisterProc>(Ntdll(), "LdrRegisterDllNotification");
  // Set before registering, since a notice can arrive as soon as that succeeds.
  m_freed = freed;
  if (!start || start(0, OnNotice, this, &m_cookie) != 0) m_cookie = nullptr;
}

void ManagerWatch::Stop() {
  const auto stop = win::Library::Find<UnregisterProc>(Ntdll(), "LdrUnregisterDllNotification");
  if (void* cookie = std::exchange(m_cookie, nullptr); cookie && stop) stop(cookie);
  m_manager = nullptr;
}

void CALLBACK ManagerWatch::OnNotice(ULONG reason, const void* notice, void* context) {
  const auto& watch = *static_cast<ManagerWatch*>(context);
  if (reason == kUnloaded && static_cast<const Notice*>(notice)->base == watch.m_manager) watch.m_freed();
}

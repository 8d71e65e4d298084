// Counts handles by probing for them, and memory by walking the heaps and the address space.
#include "harness/process_usage.h"

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <span>

#include "win/handles.h"

namespace {

// Handles are indexes into tables that are filled from the bottom. GDI and USER also accept an index alone, without
// the upper half that tells its generation.
constexpr uintptr_t kIndexLimit = 0x1000;
constexpr uintptr_t kKernelHandleStep = 4;
constexpr uintptr_t kUserHandleStep = 2;

int CountHandles(uintptr_t step, bool (*exists)(HANDLE)) {
  int count = 0;
  for (uintptr_t value = step; value < kIndexLimit; value += step) count += exists(reinterpret_cast<HANDLE>(value));
  return count;
}

bool IsOwnWindow(HWND window) {
  DWORD process = 0;
  return GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

bool IsIcon(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  const win::Bitmap mask(info.hbmMask), colour(info.hbmColor);
  return true;
}

}  // namespace

int KernelHandleCount() {
  return CountHandles(kKernelHandleStep, [](HANDLE handle) {
    DWORD flags;
    return GetHandleInformation(handle, &flags) != FALSE;
  });
}

int ThreadCount() {
  const win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread{};
  thread.dwSize = sizeof thread;
  int count = 0;
  for (bool more = Thread32First(snapshot.Get(), &thread); more; more = Thread32Next(snapshot.Get(), &thread)) {
    count += thread.th32OwnerProcessID == GetCurrentProcessId();
  }
  return count;
}

int GdiObjectCount() {
  return CountHandles(1, [](HANDLE handle) { return GetObjectType(handle) != 0; });
}

int UserObjectCount() {
  return CountHandles(kUserHandleStep, [](HANDLE handle) {
    return IsMenu(static_cast<HMENU>(handle)) || IsIcon(static_cast<HICON>(handle)) ||
           IsOwnWindow(static_cast<HWND>(handle));
  });
}

HeapUse HeapInUse() {
  HANDLE heaps[32];
  const size_t count = std::min<size_t>(GetProcessHeaps(std::size(heaps), heaps), std::size(heaps));
  HeapUse use;
  for (const HANDLE heap : std::span(heaps, count)) {
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
      if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)) continue;
      use.bytes += entry.cbData;
      ++use.blocks;
    }
    HeapUnlock(heap);
  }
  return use;
}

size_t CommittedBytes() {
  size_t bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  for (uintptr_t address = 0; VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region);
       address += region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE) bytes += region.RegionSize;
  }
  return bytes;
}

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

// The heaps, in an array of its own so that counting them takes nothing from them. More heaps than it holds are
// counted but not walked: so many would be a leak of heaps in itself.
struct Heaps {
  HANDLE handles[256];
  size_t count = GetProcessHeaps(std::size(handles), handles);

  std::span<const HANDLE> Walked() const { return std::span(handles, std::min(count, std::size(handles))); }
};

template <typename Visit>
void WalkHeap(HANDLE heap, const Visit& visit) {
  HeapLock(heap);
  for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) visit(entry);
  HeapUnlock(heap);
}

// Where the heaps took their memory: the allocation of each of their regions, and of each block too large for one.
// The blocks of a region lie together, so most of them are found in the allocation that the last one was in.
class HeapMemory {
 public:
  void Add(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    if (at - m_lastStart < m_lastSize) return;
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(address, &region, sizeof region)) return;
    m_lastStart = reinterpret_cast<uintptr_t>(region.BaseAddress);
    m_lastSize = region.RegionSize;
    if (Holds(region.AllocationBase) || m_count == std::size(m_bases)) return;
    m_bases[m_count++] = region.AllocationBase;
  }

  bool Holds(const void* allocation) const {
    return std::find(m_bases, m_bases + m_count, allocation) != m_bases + m_count;
  }

 private:
  const void* m_bases[1024];
  size_t m_count = 0;
  uintptr_t m_lastStart = 0;
  size_t m_lastSize = 0;
};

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
  HeapUse use;
  Heaps heaps;
  use.heaps = heaps.count;
  for (const HANDLE heap : heaps.Walked()) {
    WalkHeap(heap, [&](const PROCESS_HEAP_ENTRY& entry) {
      if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)) return;
      use.bytes += entry.cbData;
      ++use.blocks;
    });
  }
  return use;
}

size_t CommittedOutsideHeaps() {
  HeapMemory heapMemory;
  Heaps heaps;
  for (const HANDLE heap : heaps.Walked()) {
    heapMemory.Add(heap);
    WalkHeap(heap, [&](const PROCESS_HEAP_ENTRY& entry) { heapMemory.Add(entry.lpData); });
  }
  size_t bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  for (uintptr_t address = 0; VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region);
       address += region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE && !heapMemory.Holds(region.AllocationBase)) {
      bytes += region.RegionSize;
    }
  }
  return bytes;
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

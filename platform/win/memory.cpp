/*
 * Decides whether an address range may be read or written by walking the regions that VirtualQuery
 * reports; one that does not qualify fails the whole range.
 */
#include "win/memory.h"

#include <windows.h>

#include <cstdint>

namespace win {
namespace {

constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kReadable = kWritable | PAGE_READONLY | PAGE_EXECUTE | PAGE_EXECUTE_READ;

bool Allows(const void* address, size_t bytes, DWORD protections) {
  auto next = reinterpret_cast<uintptr_t>(address);
  const uintptr_t end = next + bytes;
  // An end below the start means that the sum wrapped round the address space.
  if (!address || end < next) return false;
  while (next < end) {
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(reinterpret_cast<void*>(next), &region, sizeof region)) return false;
    // Touching a guard page raises an exception even where its protection allows the access.
    if (region.State != MEM_COMMIT || !(region.Protect & protections) || (region.Protect & PAGE_GUARD)) return false;
    // Goes on at the region's end: 32 bytes from 0x1FF0 end at 0x2010, so a region that stops at
    // 0x2000 leads to a second query.
    next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
  }
  return true;
}

}  // namespace

bool IsReadable(const void* address, size_t bytes) { return Allows(address, bytes, kReadable); }
bool IsWritable(const void* address, size_t bytes) { return Allows(address, bytes, kWritable); }

}  // namespace win

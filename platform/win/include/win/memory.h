// What an address that someone handed us may be used for. Asks the memory manager and provokes no fault.
#pragma once

#include <cstddef>

namespace win {

bool IsReadable(const void* address, size_t bytes);
bool IsWritable(const void* address, size_t bytes);

template <typename Signature>
bool IsCallable(Signature* function) {
  return IsReadable(reinterpret_cast<const void*>(function), 1);
}

}  // namespace win

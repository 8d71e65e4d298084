// Memory that ends at a page which may not be touched, so that one byte too many is a crash.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "win/handles.h"

class GuardedBuffer {
 public:
  // Filled with zeros.
  explicit GuardedBuffer(size_t bytes) {
    const size_t usable = (bytes / kPageBytes + 1) * kPageBytes;
    m_pages.Reset(VirtualAlloc(nullptr, usable + kPageBytes, MEM_RESERVE, PAGE_NOACCESS));
    auto* first = static_cast<uint8_t*>(VirtualAlloc(m_pages.Get(), usable, MEM_COMMIT, PAGE_READWRITE));
    m_bytes = std::span(first, usable).last(bytes);
  }
  explicit GuardedBuffer(std::span<const uint8_t> contents) : GuardedBuffer(contents.size()) {
    std::ranges::copy(contents, m_bytes.begin());
  }

  std::span<uint8_t> Bytes() const { return m_bytes; }
  uint8_t* Data() const { return m_bytes.data(); }
  size_t Capacity() const { return m_bytes.size(); }
  void* Last(size_t bytes) const { return m_bytes.last(bytes).data(); }

 private:
  static constexpr size_t kPageBytes = 4096;

  win::VirtualBlock m_pages;
  std::span<uint8_t> m_bytes;
};

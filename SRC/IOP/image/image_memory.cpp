// The choice between the two kinds of memory.
#include "image/image_memory.h"

#include "tarrock/iop_results.h"

// Provides memory for an image either by committing pages from the top of the address space or by
// mapping the page file. The mapping is used when a request exceeds a third of the free address
// space; both ways release the earlier block first.
win::VirtualBlock CommitFromTop(uint32_t bytes) {
  return win::VirtualBlock(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
}

int ImageMemory::AllocImageMemory(uint32_t bytes) {
  constexpr uint32_t kShareOfAddressSpace = 3;
  *this = {};
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  // With 900 MB free, a request of 300 MB is still committed directly, and a larger one is mapped.
  if (status.dwAvailVirtual / kShareOfAddressSpace < bytes) return CreatePageMapping(bytes);
  m_pages = CommitFromTop(bytes);
  return m_pages ? 0 : IOP_E_OUTOFMEMORY;
}

int ImageMemory::CreatePageMapping(uint32_t bytes) {
  *this = {};
  win::Handle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes, nullptr));
  if (mapping) m_view.Reset(MapViewOfFile(mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!m_view) return IOP_E_OUTOFMEMORY;
  m_mapping = std::move(mapping);
  return 0;
}

// Memory for a whole image, kept out of the way of the host's heap: at the top of the address space, or in the
// page file when address space is short.
#pragma once

#include "win/handles.h"

class ImageMemory {
 public:
  // Both give 0 or IOP_E_OUTOFMEMORY, and let go of what was here before.
  int AllocImageMemory(uint32_t bytes);
  int CreatePageMapping(uint32_t bytes);

  uint8_t* Data() const { return static_cast<uint8_t*>(m_pages ? m_pages.Get() : m_view.Get()); }

 private:
  win::VirtualBlock m_pages;
  win::Handle m_mapping;
  win::MappedView m_view;
};

win::VirtualBlock CommitFromTop(uint32_t bytes);

#include "capabilities/cap_list.h"

IopCapList::Entries::iterator IopCapList::FindCapEntry(long cap) {
  return std::ranges::find(m_entries, static_cast<uint32_t>(cap),
                           [](const auto& entry) { return entry->description.id; });
}

std::vector<uint32_t> IopCapList::Items(long cap, int (IopCap::*range)(void*, long*)) {
  const win::Guard guard(m_lock);
  const uint8_t kind = Describe(cap).kind;
  if (kind != IOP_CON_ENUMERATION && kind != IOP_CON_ARRAY) return {};
  long count = 0;
  Call(cap, range, nullptr, &count);
  std::vector<uint32_t> items(count);
  Call(cap, range, items.data(), &count);
  return items;
}

S_IopSupportedCaps IopCapList::Describe(long cap) {
  const win::Guard guard(m_lock);
  const auto entry = FindCapEntry(cap);
  return entry == m_entries.end() ? S_IopSupportedCaps{} : (*entry)->description;
}

std::vector<S_IopSupportedCaps> IopCapList::DescribeAll() {
  const win::Guard guard(m_lock);
  std::vector<S_IopSupportedCaps> descriptions;
  for (const auto& entry : m_entries) descriptions.push_back(entry->description);
  return descriptions;
}

bool IopCapList::HasChanged(long cap) {
  const win::Guard guard(m_lock);
  const auto entry = FindCapEntry(cap);
  return entry != m_entries.end() && (*entry)->changed;
}

void IopCapList::MarkChanged(long cap) {
  const win::Guard guard(m_lock);
  if (const auto entry = FindCapEntry(cap); entry != m_entries.end()) (*entry)->changed = true;
}

void IopCapList::AddFirst(std::unique_ptr<IopCap> entry) {
  const win::Guard guard(m_lock);
  m_entries.insert(m_entries.begin(), std::move(entry));
}

void IopCapList::Put(std::unique_ptr<IopCap> entry) {
  const win::Guard guard(m_lock);
  if (const auto old = FindCapEntry(entry->description.id); old != m_entries.end()) {
    *old = std::move(entry);
  } else {
    m_entries.insert(m_entries.end() - !m_entries.empty(), std::move(entry));
  }
}

void IopCapList::Remove(long cap) {
  const win::Guard guard(m_lock);
  if (const auto entry = FindCapEntry(cap); entry != m_entries.end()) m_entries.erase(entry);
}

/*
 * Keeps the records in the order of adding and hands out copies, so a caller's record does not
 * change under it.
 */
#include "spool/page_list.h"

#include <algorithm>

// A page that is not found gives one past the last position, 4 in a list of 3, which Has rejects.
// The caller holds the lock.
size_t PageList::PositionOf(uint32_t page) const {
  return std::ranges::find(m_records, page, &PageRecord::page) - m_records.begin() + 1;
}

void PageList::Add(const PageRecord& record) {
  const win::Guard guard(m_lock);
  m_records.push_back(record);
}

bool PageList::Update(const PageRecord& record) {
  const win::Guard guard(m_lock);
  const size_t position = PositionOf(record.page);
  if (Has(position)) m_records[position - 1] = record;
  return Has(position);
}

std::optional<PageRecord> PageList::FindByPage(uint32_t page) {
  const win::Guard guard(m_lock);
  // GetAt takes the lock again on the same thread, so the lock must allow that. Holding it here
  // keeps the position valid in between.
  return GetAt(PositionOf(page));
}

std::optional<PageRecord> PageList::GetAt(size_t position) {
  const win::Guard guard(m_lock);
  return Has(position) ? std::optional(m_records[position - 1]) : std::nullopt;
}

bool PageList::Remove(uint32_t page) {
  const win::Guard guard(m_lock);
  return RemoveAt(PositionOf(page));
}

bool PageList::RemoveAt(size_t position) {
  const win::Guard guard(m_lock);
  if (!Has(position)) return false;
  m_records.erase(m_records.begin() + position - 1);
  return true;
}

size_t PageList::Count() {
  const win::Guard guard(m_lock);
  return m_records.size();
}

void PageList::Clear() {
  const win::Guard guard(m_lock);
  m_records.clear();
}

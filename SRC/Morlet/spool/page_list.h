// How far each page of a spooled batch has come. The spool thread writes it and the reader reads it.
#pragma once

#include <optional>
#include <vector>

#include "scan/page_window.h"
#include "win/sync.h"

enum class PageStatus {
  Announced,  // its file is not complete, and may never be
  Complete,
  Failed,
  BatchEnded,  // before this page
};

struct PageRecord {
  uint32_t page = 0;
  PageStatus status = PageStatus::Announced;
  int error = 0;  // why it failed
  PagePlan plan{};
  PageLayout layout{};
};

// Positions count from 1. An operation that finds nothing gives false or nothing.
class PageList {
 public:
  void Add(const PageRecord& record);
  bool Update(const PageRecord& record);
  std::optional<PageRecord> FindByPage(uint32_t page);
  std::optional<PageRecord> GetAt(size_t position);
  bool Remove(uint32_t page);
  bool RemoveAt(size_t position);
  size_t Count();
  void Clear();

 private:
  size_t PositionOf(uint32_t page) const;
  bool Has(size_t position) const { return position >= 1 && position <= m_records.size(); }

  win::Lock m_lock;
  std::vector<PageRecord> m_records;
};

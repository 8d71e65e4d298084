// The stack in the document feeder. It is fed from either end, one side at a time.
#pragma once

#include <deque>
#include <optional>

#include "simulator/scanner_control.h"

namespace sim {

class Feeder {
 public:
  void Add(const Sheet& sheet);
  void Clear() { m_sheets.clear(); }
  int Sheets() const { return m_sheets.size(); }

  // False also when only a back is left and the mode takes fronts alone.
  bool CanFeed(FeedMode mode) const;
  std::optional<Original> Feed(FeedMode mode);

 private:
  // The sides that have not been fed, as the scanner will see them. A sheet leaves with its last one.
  struct Sides {
    std::optional<Original> front;
    std::optional<Original> back;
  };

  std::deque<Sides> m_sheets;
};

}  // namespace sim

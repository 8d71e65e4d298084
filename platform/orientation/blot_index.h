// The blots of a page, filed by where they start, for finding the neighbours of one.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "page.h"

namespace zelrdd {

class BlotIndex {
 public:
  BlotIndex(const std::vector<Box>& blots, const Page& page)
      : m_columns(page.width / kCellSide + 1),
        m_rows(page.height / kCellSide + 1),
        m_cellStarts(m_columns * m_rows + 1),
        m_blots(blots.size()) {
    for (const Box& blot : blots) ++m_cellStarts[CellOf(blot)];
    // A counting sort by cell. After the sum each entry holds the end of its cell, and placing the
    // blots counts it back down to the start. Counts of 2, 0, 1 and the spare 0 become 2, 2, 3, 3
    // and finally 0, 2, 2, 3.
    std::partial_sum(m_cellStarts.begin(), m_cellStarts.end(), m_cellStarts.begin());
    for (const Box& blot : blots) m_blots[--m_cellStarts[CellOf(blot)]] = blot;
  }

  int Count() const { return m_blots.size(); }
  const Box& operator[](int blot) const { return m_blots[blot]; }

  // Visits each blot that has the middle of its left edge in the area.
  template <typename Visit>
  void ForEachStartingIn(const Box& area, Visit visit) const {
    for (int row = Row(area.top); row <= Row(area.bottom); ++row) {
      const int* starts = &m_cellStarts[row * m_columns];
      // The cells of a row lie side by side in m_blots, so one loop covers them. In the last cell
      // of the last row, the + 1 reads the spare entry.
      for (int blot = starts[Column(area.left)]; blot < starts[Column(area.right) + 1]; ++blot) {
        const int x = m_blots[blot].left, y = MiddleRow(m_blots[blot]);
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) visit(blot);
      }
    }
  }

 private:
  static constexpr int kCellSide = 32;

  static int MiddleRow(const Box& blot) { return (blot.top + blot.bottom) / 2; }
  // Positions off the page go to the edge cells, so an area may reach past the page.
  int Column(int x) const { return std::clamp(x / kCellSide, 0, m_columns - 1); }
  int Row(int y) const { return std::clamp(y / kCellSide, 0, m_rows - 1); }
  int CellOf(const Box& blot) const { return Row(MiddleRow(blot)) * m_columns + Column(blot.left); }

  // The columns and rows must be declared before m_cellStarts, whose size is computed from them.
  int m_columns;
  int m_rows;
  std::vector<int> m_cellStarts;
  std::vector<Box> m_blots;
};

}  // namespace zelrdd

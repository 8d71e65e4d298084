// Follows the brightness of the bare paper down the page, cell by cell.
#pragma once

#include "binarizer/snqlib.h"
#include "cells.h"

namespace snqlib {

class PaperTracker {
 public:
  struct Cell {
    int level = 0;      // in 256ths of a grey level, so that it can follow the slowest shadow
    int rowsBelow = 0;  // in a row, each close to the one before: a halftone's dots never settle enough
    int lastSample = 0;
    bool isSolid = false;
    bool isNew = false;     // the level has just jumped: other paper, of whose ink nothing is known
    bool isBeyond = false;  // a dark area beyond the edge of the sheet, which is its own paper
  };

  explicit PaperTracker(size_t cells) : m_cells(cells) {}

  // Turns the brightest level of each cell of the next row into the level of its paper. `inkShare` is how deep the
  // page's own ink lies, in 256ths of its paper, or 0 while none is known.
  void Follow(Profile& levels, const Parameters& parameters, int inkShare);

  bool IsNew(size_t cell) const { return m_cells[cell].isNew; }
  bool IsSolid(size_t cell) const { return m_cells[cell].isSolid; }

 private:
  void FindSolidAreas(std::span<const uint8_t> samples, int blackLevel);
  void CoverSolidAreas(std::span<const uint8_t> samples, int faintestInk, int inkShare);

  std::vector<Cell> m_cells;
};

}  // namespace snqlib

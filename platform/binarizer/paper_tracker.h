// Follows the brightness of the bare paper down the page, cell by cell.
#pragma once

#include "binarizer/snqlib.h"
#include "cells.h"

namespace snqlib {

class PaperTracker {
 public:
  struct Cell {
    int level = 0;       // in 256ths of a grey level, so that it can follow the slowest shadow
    int rowsBelow = 0;   // in a row, each close to the one before: a halftone's dots never settle enough
    int lastSample = 0;  // of the last row in which it was not solid
    int shadeLevel = 0;  // followed through the rows, solid or not, along which a shade went on
    int deepRows = 0;    // in a row, each deeper than that by more than a shade's step
    int brightest = 0;   // the level at its brightest lately, slowly forgotten, as it was before any shade
    bool isSolid = false;
    bool isShaded = false;  // it has fallen from its paper's brightest in the gentle steps of a shade
    bool isNew = false;     // the level has just jumped: other paper, of whose ink nothing is known
    bool isBeyond = false;  // a dark area beyond the edge of the sheet, or in a shade, which is its own paper
  };

  explicit PaperTracker(size_t width)
      : m_cells((width + kCellPixels - 1) / kCellPixels), m_isLastCellPart(width % kCellPixels != 0) {}

  // Turns the brightest level of each cell of the next row into the level of its paper. `inkShare` is how deep the
  // page's own ink lies, in 256ths of its paper, or 0 while none is known.
  void Follow(Profile& levels, const Parameters& parameters, int inkShare);

  bool IsNew(size_t cell) const { return m_cells[cell].isNew; }
  bool IsSolid(size_t cell) const { return m_cells[cell].isSolid; }

 private:
  void FindSolidAreas(std::span<const uint8_t> samples, int blackLevel);
  // A solid area, the cells from `first` to before `end`, with the levels of the bare paper on either side of it, 0 for
  // none.
  struct Stretch {
    size_t first = 0;
    size_t end = 0;
    int before = 0;
    int after = 0;

    // The paper beside a cell of the area, taken along a straight line from one side to the other, or 0 for none.
    int Beside(size_t at) const {
      const int along = static_cast<int>(at - first) + 1, span = static_cast<int>(end - first) + 1;
      return before == 0 ? after : after == 0 ? before : before + (after - before) * along / span;
    }
  };

  void CoverSolidAreas(std::span<const uint8_t> samples, int faintestInk, int inkShare);
  // Whether an area at either end of the row lies beyond the edge of the sheet.
  bool IsBeyond(std::span<const uint8_t> samples, const Stretch& area, int inkShare) const;

  std::vector<Cell> m_cells;
  bool m_isLastCellPart;  // the row ends within its last cell
};

}  // namespace snqlib

// The row at hand: what its cells hold, how noisy its paper is, and its pixels cut at a threshold.
#pragma once

#include "cells.h"

namespace snqlib {

// How a cell's pixels are filtered before they are compared with its threshold.
enum class Filter { Smooth, Sharpened };

class GreyRow {
 public:
  explicit GreyRow(size_t width);

  size_t Width() const { return m_width; }
  size_t Cells() const { return m_cells; }

  // Moves on to the next row, and tells the extremes of each of its cells after smoothing.
  void Take(const uint8_t* pixels, Profile& brightest, Profile& darkest);

  // The standard deviation of the paper's noise, in grey levels.
  float Noise() const { return m_noise; }

  // The darkest pixel of the cell, smoothed or not: where it is paper, so is the whole cell.
  uint8_t Darkest(size_t cell) const { return m_darkest[cell]; }

  // The steepest change of the smoothed pixels of the cell across two pixels, along the row, or down the page where
  // they darken.
  uint8_t Steepest(size_t cell) const { return m_steepest[cell]; }

  // Where a pixel is judged ink. A stroke too thin to reach its full depth through the blur still lies deeper than
  // the pixels two to either side of it, which the edge of a heavy stroke never does; a thin rule across the row
  // darkens the pixels beside it as much as itself, and grows darker from the row above. The rows below are not
  // known, so the blurred fringe above a stroke that begins on bare paper is told from ink by how deep the ink nearby
  // has lately been: it reaches less than half as deep, and the row above it is nearly paper. The blur also darkens
  // the pixels beside a thin stroke to about half its depth, which is deep enough for the threshold of such shallow
  // ink; where one lies well short of its darkest neighbour in the row or above, it is the stroke's shoulder. Broad
  // strokes reach their full depth, and a pixel that lies as far short of them is a corner of their edge.
  struct Cutoff {
    uint8_t threshold;       // any pixel below this is ink...
    uint8_t faintest;        // ...and so is one below this, with a pixel above it below this too, that is the darkest
                             // of its neighbours in the row...
    uint8_t valleyDepth;     // ...and lies this much below the mean of the pixels two to either side...
    uint8_t gapHeight;       // ...unless it is the lightest of its neighbours, and lies this much above that mean...
    uint8_t paper;           // ...unless the pixel above lies less than half as far below this as the pixel itself...
    uint8_t freshThreshold;  // ...and the pixel is not below this.
    uint8_t ruleThreshold;   // A pixel below this, with both its neighbours in the row, is ink too...
    uint8_t ruleAbove;  // ...where the darkest of the three pixels above is below this, yet lighter than all three,
                        // unless the pixel is a gap.
    bool isBroad;       // the ink nearby is broad strokes, which have no shoulders
  };

  // The cell's pixels as they go into the result: 1 for paper, 0 for ink.
  uint16_t Cut(size_t cell, Filter filter, const Cutoff& cutoff) const;

 private:
  void MeasureNoise(bool isFirstRow);

  size_t m_width;
  size_t m_cells;
  std::vector<uint8_t> m_pixels;        // from index kEdge, the ends repeated outwards
  std::vector<uint8_t> m_above;         // likewise
  std::vector<uint8_t> m_smooth;        // likewise
  std::vector<uint8_t> m_smoothAbove;   // likewise, of the row above...
  std::vector<uint8_t> m_smoothAbove2;  // ...and of the one above that
  std::vector<uint8_t> m_darkest;       // for each cell
  std::vector<uint8_t> m_steepest;      // likewise
  bool m_hasRows = false;
  float m_noise = 0;
  uint8_t m_sharpeningNoise = 0;  // in grey levels
};

}  // namespace snqlib

// The row at hand: what its cells hold, how noisy its paper is, and its pixels cut at a threshold.
#pragma once

#include "cells.h"

namespace snqlib {

// How a cell's pixels are filtered before they are compared with its threshold.
enum class Filter { Smooth, Plain };

class GreyRow {
 public:
  explicit GreyRow(size_t width);

  size_t Width() const { return m_width; }
  size_t Cells() const { return m_cells; }

  // Moves on to the next row, and tells the extremes of each of its cells after smoothing.
  void Take(const uint8_t* pixels, Profile& brightest, Profile& darkest);

  // The standard deviation of the paper's noise, in grey levels.
  float Noise() const { return m_noise; }

  // The cell's pixels as they go into the result: 1 where the level is at least the threshold.
  uint16_t Cut(size_t cell, Filter filter, uint8_t threshold) const;

 private:
  void MeasureNoise(bool isFirstRow);

  size_t m_width;
  size_t m_cells;
  std::vector<uint8_t> m_pixels;  // from index 1, the ends repeated outwards
  std::vector<uint8_t> m_above;   // likewise
  std::vector<uint8_t> m_smooth;
  bool m_hasRows = false;
  float m_noise = 0;
};

}  // namespace snqlib

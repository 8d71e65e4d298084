// Minimum and maximum filters over a row of cells, sixteen cells at a time and in place.
#include "cells.h"

#include <algorithm>

namespace snqlib {
namespace {

constexpr auto kGreater = [](__m128i a, __m128i b) { return _mm_max_epu8(a, b); };
constexpr auto kLesser = [](__m128i a, __m128i b) { return _mm_min_epu8(a, b); };

// With each step, every level is picked from itself and its two neighbours.
template <typename Pick>
void Spread(std::span<uint8_t> levels, size_t steps, Pick pick) {
  uint8_t* const first = levels.data();
  uint8_t* const end = first + levels.size();
  for (size_t step = 0; step < steps; ++step) {
    first[-1] = first[0];
    end[0] = end[-1];
    __m128i left = Load(first - 1);
    for (uint8_t* at = first; at < end; at += kCellPixels) {
      const __m128i picked = pick(pick(left, Load(at)), Load(at + 1));
      left = Load(at + kCellPixels - 1);
      Store(at, picked);
    }
  }
}

}  // namespace

void Profile::Dilate(size_t reach) { Spread(Levels(), reach, kGreater); }

void Profile::Erode(size_t reach) { Spread(Levels(), reach, kLesser); }

void Profile::Close(size_t reach) {
  const std::span<uint8_t> widened = Widened(reach);
  Spread(widened, reach, kGreater);
  Spread(widened, reach, kLesser);
}

// The row with its end levels repeated outwards.
std::span<uint8_t> Profile::Widened(size_t reach) {
  const std::span<uint8_t> widened(&m_levels[kMargin - reach], m_cells + 2 * reach);
  std::ranges::fill(widened.first(reach), Levels().front());
  std::ranges::fill(widened.last(reach), Levels().back());
  return widened;
}

}  // namespace snqlib

// A row is judged in cells of 16 pixels, one SSE2 register each. Paper and ink change slowly enough for that, and
// all the reasoning is then done on a sixteenth of the data.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace snqlib {

constexpr size_t kCellPixels = sizeof(__m128i);
constexpr int kWhite = UINT8_MAX;

inline __m128i Load(const uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
inline void Store(uint8_t* bytes, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value); }

// One grey level for each cell of a row.
class Profile {
 public:
  explicit Profile(size_t cells) : m_cells(cells), m_levels(1 + cells + 2 * kCellPixels) {}

  uint8_t& operator[](size_t cell) { return m_levels[cell + 1]; }
  std::span<uint8_t> Levels() { return {&m_levels[1], m_cells}; }

  // Each cell takes the greatest, or the least, level within `reach` cells of it.
  void Dilate(size_t reach) {
    Spread(reach, [](__m128i a, __m128i b) { return _mm_max_epu8(a, b); });
  }
  void Erode(size_t reach) {
    Spread(reach, [](__m128i a, __m128i b) { return _mm_min_epu8(a, b); });
  }

 private:
  template <typename Pick>
  void Spread(size_t reach, Pick pick) {
    uint8_t* const first = &m_levels[1];
    for (size_t step = 0; step < reach; ++step) {
      first[-1] = first[0];
      first[m_cells] = first[m_cells - 1];
      __m128i left = Load(first - 1);
      for (uint8_t* at = first; at < first + m_cells; at += kCellPixels) {
        const __m128i picked = pick(pick(left, Load(at)), Load(at + 1));
        left = Load(at + kCellPixels - 1);
        Store(at, picked);
      }
    }
  }

  size_t m_cells;
  std::vector<uint8_t> m_levels;  // with room to read and write whole registers at both ends
};

}  // namespace snqlib

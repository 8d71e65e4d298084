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

// What must follow slow changes is kept in 256ths of a grey level, and shares of a whole in 256ths too.
constexpr int kLevelUnit = 256;

inline __m128i Load(const uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
inline void Store(uint8_t* bytes, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value); }

// One grey level for each cell of a row.
class Profile {
 public:
  static constexpr size_t kMostReach = 16;

  explicit Profile(size_t cells) : m_cells(cells), m_levels(cells + 2 * kMargin) {}

  std::span<uint8_t> Levels() { return {&m_levels[kMargin], m_cells}; }

  // Each cell takes the greatest, or the least, level within `reach` cells of it.
  void Dilate(size_t reach);
  void Erode(size_t reach);

  // Fills the dips that are at most twice `reach` cells wide. Slopes stay as they are, at the ends too.
  void Close(size_t reach);

 private:
  static constexpr size_t kMargin = kMostReach + 2 * kCellPixels;

  std::span<uint8_t> Widened(size_t reach);

  size_t m_cells;
  std::vector<uint8_t> m_levels;  // with room at both ends to widen the row, and to overshoot by whole registers
};

}  // namespace snqlib

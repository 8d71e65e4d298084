// Rows become columns, a square tile at a time. A tile is one SSE2 register wide. Where a byte holds several pixels,
// they are first exchanged among as many lines, so that each byte holds a piece of one column; what is left to do is
// the same at every depth: to transpose 16 by 16 bytes.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "turn.h"

namespace imgrot {
namespace {

constexpr size_t kTileBytes = sizeof(__m128i);

// The source is crossed in bands, so that the cache lines of both images are used up while they are at hand.
constexpr size_t kBandLines = 256;

template <size_t kBits>
constexpr size_t kPixelsPerByte = kByteBits / kBits;
template <size_t kBits>
constexpr size_t kTileSide = kTileBytes* kPixelsPerByte<kBits>;

__m128i Load(const uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
void Store(uint8_t* bytes, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value); }

// Transposes the square of pixels in each byte position of the lines: the two off-diagonal quarters change places,
// and then the same is done within each quarter.
template <size_t kBits, size_t kShift = kByteBits / 2>
[[gnu::always_inline]] inline void TransposeWithinBytes(__m128i* lines) {
  if constexpr (kShift >= kBits) {
    constexpr size_t kDistance = kShift / kBits;
    const __m128i rightHalves = _mm_set1_epi8(UINT8_MAX / ((1 << kShift) + 1));
#pragma GCC unroll 8
    for (size_t upper = 0; upper < kPixelsPerByte<kBits>; ++upper) {
      if (upper & kDistance) continue;
      __m128i& lower = lines[upper + kDistance];
      const __m128i difference = (lines[upper] ^ _mm_srli_epi16(lower, kShift)) & rightHalves;
      lines[upper] ^= difference;
      lower ^= _mm_slli_epi16(difference, kShift);
    }
    TransposeWithinBytes<kBits, kShift / 2>(lines);
  }
}

// Interleaves the first half of the lines with the second. Four such shuffles transpose 16 by 16 bytes.
[[gnu::always_inline]] inline void Shuffle(const __m128i* from, __m128i* to) {
#pragma GCC unroll 8
  for (size_t line = 0; line < kTileBytes / 2; ++line) {
    to[2 * line] = _mm_unpacklo_epi8(from[line], from[line + kTileBytes / 2]);
    to[2 * line + 1] = _mm_unpackhi_epi8(from[line], from[line + kTileBytes / 2]);
  }
}

template <size_t kBits>
void TransposeTile(const uint8_t* from, ptrdiff_t fromStride, uint8_t* to, ptrdiff_t toStride) {
  constexpr ptrdiff_t kPlanes = kPixelsPerByte<kBits>;
  constexpr ptrdiff_t kGroups = kTileBytes;
  __m128i planes[kPlanes][kGroups];
#pragma GCC unroll 16
  for (ptrdiff_t group = 0; group < kGroups; ++group) {
    __m128i lines[kPlanes];
#pragma GCC unroll 8
    for (ptrdiff_t line = 0; line < kPlanes; ++line) lines[line] = Load(from + (group * kPlanes + line) * fromStride);
    TransposeWithinBytes<kBits>(lines);
#pragma GCC unroll 8
    for (ptrdiff_t plane = 0; plane < kPlanes; ++plane) planes[plane][group] = lines[plane];
  }
  for (ptrdiff_t plane = 0; plane < kPlanes; ++plane) {
    __m128i odd[kGroups], even[kGroups];
    Shuffle(planes[plane], odd);
    Shuffle(odd, even);
    Shuffle(even, odd);
    Shuffle(odd, even);
#pragma GCC unroll 16
    for (ptrdiff_t group = 0; group < kGroups; ++group) Store(to + (group * kPlanes + plane) * toStride, even[group]);
  }
}

// A tile that the area fills only in part goes through copies, so that nothing beyond either image is touched.
template <size_t kBits>
void TransposeEdgeTile(const Source& source, size_t x, size_t y, const Destination& destination) {
  constexpr size_t kSide = kTileSide<kBits>;
  const size_t lines = std::min(kSide, source.lines.count - y);
  const size_t end = std::min(x + kSide, source.skip + source.width);
  uint8_t from[kSide * kTileBytes] = {};
  uint8_t to[kSide * kTileBytes];
  for (size_t line = 0; line < lines; ++line) {
    std::memcpy(from + line * kTileBytes, source.lines[y + line] + x / kPixelsPerByte<kBits>,
                BytesFor((end - x) * kBits));
  }
  TransposeTile<kBits>(from, kTileBytes, to, kTileBytes);
  for (size_t column = std::max(x, source.skip); column < end; ++column) {
    std::memcpy(destination[column - source.skip] + y / kPixelsPerByte<kBits>, to + (column - x) * kTileBytes,
                BytesFor(lines * kBits));
  }
}

}  // namespace

template <size_t kBits>
void Transpose(const Source& source, const Destination& destination) {
  constexpr size_t kSide = kTileSide<kBits>;
  const size_t end = source.skip + source.width;
  for (size_t band = 0; band < source.lines.count; band += kBandLines) {
    const size_t bandEnd = std::min(band + kBandLines, source.lines.count);
    for (size_t x = 0; x < end; x += kSide) {
      for (size_t y = band; y < bandEnd; y += kSide) {
        if (x >= source.skip && x + kSide <= end && y + kSide <= bandEnd) {
          TransposeTile<kBits>(source.lines[y] + x / kPixelsPerByte<kBits>, source.lines.stride,
                               destination[x - source.skip] + y / kPixelsPerByte<kBits>, destination.stride);
        } else {
          TransposeEdgeTile<kBits>(source, x, y, destination);
        }
      }
    }
  }
}

template void Transpose<1>(const Source&, const Destination&);
template void Transpose<4>(const Source&, const Destination&);
template void Transpose<8>(const Source&, const Destination&);

}  // namespace imgrot

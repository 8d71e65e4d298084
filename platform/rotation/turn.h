// The two moves that every turn is made of. Taking the lines of either image from the bottom up costs nothing,
// so a transposition gives both quarter turns, and a mirror gives the half turn.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imgrot {

constexpr size_t kByteBits = 8;

constexpr size_t BytesFor(size_t bits) { return (bits + kByteBits - 1) / kByteBits; }

template <typename Byte>
struct Lines {
  Byte* first;
  ptrdiff_t stride;
  size_t count;

  Byte* operator[](size_t line) const { return first + static_cast<ptrdiff_t>(line) * stride; }
  Lines BottomUp() const { return {(*this)[count - 1], -stride, count}; }
};

// The area to be turned starts `skip` pixels into the first byte of each line.
struct Source {
  Lines<const uint8_t> lines;
  size_t skip;
  size_t width;

  Source BottomUp() const { return {lines.BottomUp(), skip, width}; }
};

using Destination = Lines<uint8_t>;

// Each exists for 1, 4 and 8 bits a pixel.
template <size_t kBits>
void Copy(const Source& source, const Destination& destination);
template <size_t kBits>
void Mirror(const Source& source, const Destination& destination);
template <size_t kBits>
void Transpose(const Source& source, const Destination& destination);

}  // namespace imgrot

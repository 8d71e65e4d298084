// Mirroring, flipping and quarter turns. A quarter turn is a transposition with the rows of one side taken from the
// bottom up, and a half turn is a mirroring into such rows, so two loops serve every orientation.
#include <cstring>
#include <utility>

#include "instance.h"
#include "win/dib.h"

namespace imaging {
namespace {

// Pixels along the side of a tile: small enough that the rows read and the rows written all stay in the cache.
constexpr int kTileSide = 32;

template <typename Byte>
struct Rows {
  Byte* operator[](int y) const { return first + y * step; }

  Byte* first;
  ptrdiff_t step;
};
using SourceRows = Rows<const uint8_t>;
using TargetRows = Rows<uint8_t>;

auto RowsOf(auto& raster, bool bottomUp) {
  return Rows{raster.Row(bottomUp ? raster.height - 1 : 0), bottomUp ? -raster.stride : raster.stride};
}

// Reversing whole bytes brings the unused bits of the last one to the front, so the row is shifted over them.
void MirrorBits(uint8_t* to, const uint8_t* from, int width) {
  const int bytes = static_cast<int>(RowBytes(ImageClass::Bilevel, width));
  const int unused = bytes * kBitsPerByte - width;
  for (int i = bytes - 1; i >= 0; --i) {
    const unsigned next = i > 0 ? win::kReversedBits[from[i - 1]] : 0;
    *to++ = static_cast<uint8_t>(win::kReversedBits[from[i]] << unused | next >> (kBitsPerByte - unused));
  }
}

void MirrorBytes(uint8_t* to, const uint8_t* from, int width) {
  for (uint32_t word = 0; width >= static_cast<int>(sizeof word); to += sizeof word) {
    width -= sizeof word;
    std::memcpy(&word, from + width, sizeof word);
    word = __builtin_bswap32(word);
    std::memcpy(to, &word, sizeof word);
  }
  std::reverse_copy(from, from + width, to);
}

void MirrorColors(uint8_t* to, const uint8_t* from, int width) {
  for (int x = width - 1; x >= 0; --x, to += kColorSamples) std::memcpy(to, from + x * kColorSamples, kColorSamples);
}

Raster Reflected(const Raster& source, bool mirror, bool flip) {
  Raster result = source.Blank(source.imageClass, source.width, source.height);
  const TargetRows to = RowsOf(result, flip);
  const auto mirrorRow = source.IsBilevel() ? MirrorBits : source.Samples() == 1 ? MirrorBytes : MirrorColors;
  for (int y = 0; y < source.height; ++y) {
    if (mirror) {
      mirrorRow(to[y], source.Row(y), source.width);
    } else {
      std::memcpy(to[y], source.Row(y), source.stride);
    }
  }
  return result;
}

// Transposes 8 x 8 bits, one row a byte, by exchanging single bits, then 2 x 2 squares, then 4 x 4 squares.
uint64_t TransposeBlock(uint64_t block) {
  constexpr std::pair<int, uint64_t> kExchanges[] = {
      {7, 0x00AA00AA00AA00AA}, {14, 0x0000CCCC0000CCCC}, {28, 0x00000000F0F0F0F0}};
  for (const auto& [distance, mask] : kExchanges) {
    const uint64_t difference = (block ^ (block >> distance)) & mask;
    block ^= difference ^ (difference << distance);
  }
  return block;
}

void TransposeBits(TargetRows to, SourceRows from, int width, int height) {
  for (int top = 0; top < height; top += kBitsPerByte) {
    for (int left = 0; left < width; left += kBitsPerByte) {
      uint64_t block = 0;
      for (int y = top; y < top + kBitsPerByte; ++y) {
        block = block << kBitsPerByte | (y < height ? from[y][left / kBitsPerByte] : 0);
      }
      block = TransposeBlock(block);
      for (int x = left + kBitsPerByte - 1; x >= left; --x, block >>= kBitsPerByte) {
        if (x < width) to[x][top / kBitsPerByte] = static_cast<uint8_t>(block);
      }
    }
  }
}

template <int kBytes>
void TransposePixels(TargetRows to, SourceRows from, int width, int height) {
  for (int top = 0; top < height; top += kTileSide) {
    const int bottom = std::min(top + kTileSide, height);
    for (int x = 0; x < width; ++x) {
      for (int y = top; y < bottom; ++y) std::memcpy(to[x] + y * kBytes, from[y] + x * kBytes, kBytes);
    }
  }
}

Raster Turned(const Raster& source, bool toTheLeft) {
  Raster result = source.Blank(source.imageClass, source.height, source.width);
  std::swap(result.xPixelsPerMetre, result.yPixelsPerMetre);
  const auto transpose = source.IsBilevel()      ? TransposeBits
                         : source.Samples() == 1 ? TransposePixels<1>
                                                 : TransposePixels<kColorSamples>;
  transpose(RowsOf(result, toTheLeft), RowsOf(source, !toTheLeft), source.width, source.height);
  return result;
}

Raster Oriented(const Raster& source, Orientation orientation) {
  switch (orientation) {
    case Orientation::Keep:
      return source;
    case Orientation::Mirror:
      return Reflected(source, /*mirror=*/true, /*flip=*/false);
    case Orientation::Flip:
      return Reflected(source, /*mirror=*/false, /*flip=*/true);
    case Orientation::TurnHalf:
      return Reflected(source, /*mirror=*/true, /*flip=*/true);
    case Orientation::TurnLeft:
      return Turned(source, /*toTheLeft=*/true);
    case Orientation::TurnRight:
      return Turned(source, /*toTheLeft=*/false);
  }
  throw Failure{kBadArgument};
}

}  // namespace

Handle Orient(const Instance& instance, Orientation orientation, Progress* progress) {
  const ProgressScope scope(progress, instance);
  return Derive(instance, [&](const Raster& source) { return Oriented(source, orientation); });
}

}  // namespace imaging

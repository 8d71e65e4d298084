// Scaling by sampling. The source column of every new column is worked out once, and a row that repeats the one
// above it is copied whole.
#include <cstring>

#include "instance.h"

namespace imaging {
namespace {

// Maps the centre of each new column or row back to the old ones and rounds down, so positions
// stay below oldCount and never decrease. Going from 4 to 2 gives 1 and 3; from 2 to 4 gives 0, 0,
// 1, 1. Equal counts give i itself, which lets Scaled copy rows of unchanged width whole.
std::vector<int> SamplePositions(int oldCount, int newCount) {
  std::vector<int> positions(newCount);
  for (int i = 0; i < newCount; ++i) positions[i] = static_cast<int>((2LL * i + 1) * oldCount / (2 * newCount));
  return positions;
}

void SampleBits(uint8_t* to, const uint8_t* from, const std::vector<int>& columns) {
  for (size_t first = 0; first < columns.size(); first += kBitsPerByte) {
    unsigned byte = 0;
    for (size_t x = first; x < first + kBitsPerByte; ++x) {
      // The first pixel ends up in the highest bit, where BitAt looks for it. Places past the last
      // column add zeros, which keep the last byte's pixels in position.
      byte = byte << 1 | (x < columns.size() && BitAt(from, columns[x]));
    }
    *to++ = static_cast<uint8_t>(byte);
  }
}

template <int kBytes>
void SamplePixels(uint8_t* to, const uint8_t* from, const std::vector<int>& columns) {
  for (const int column : columns) {
    std::memcpy(to, from + column * kBytes, kBytes);
    to += kBytes;
  }
}

Raster Scaled(const Raster& source, int width, int height) {
  Raster result = source.Blank(source.imageClass, width, height);
  const std::vector<int> columns = SamplePositions(source.width, width);
  const std::vector<int> rows = SamplePositions(source.height, height);
  // Palette pixels are copied as indices, not blended, and Blank keeps the palette they refer to.
  const auto sample = source.IsBilevel()      ? SampleBits
                      : source.Samples() == 1 ? SamplePixels<1>
                                              : SamplePixels<kColorSamples>;
  for (int y = 0; y < height; ++y) {
    // Positions never decrease, so equal source rows are neighbours and one comparison finds them.
    if (y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(result.Row(y), result.Row(y - 1), result.stride);
    } else if (width == source.width) {
      std::memcpy(result.Row(y), source.Row(rows[y]), result.stride);
    } else {
      sample(result.Row(y), source.Row(rows[y]), columns);
    }
  }
  return result;
}

}  // namespace

Handle Scale(const Instance& instance, unsigned width, unsigned height) {
  return Derive(instance, [&](const Raster& source) {
    return Scaled(source, static_cast<int>(width), static_cast<int>(height));
  });
}

}  // namespace imaging

// Counting at each depth.
#include "preview/histogram.h"

#include <algorithm>
#include <span>

namespace {

// Sorts pixels into 256 levels according to their depth. Nibbles and grey bytes fill the grey
// table alone; colour fills all four, its grey weighed from the three parts. Counts add to what
// the tables hold, so each picture needs a fresh histogram.
constexpr double kRedWeight = 0.3;
constexpr double kGreenWeight = 0.6;
constexpr double kBlueWeight = 0.1;

// Each of the 16 levels becomes a bar that reaches to the next.
void CountNibbles(const Pixels& pixels, Histogram::Counts& grey) {
  for (const uint8_t byte : std::span(pixels.data, pixels.Bytes())) {
    ++grey[byte / kNibbleLevels * kNibbleToLevel];
    ++grey[byte % kNibbleLevels * kNibbleToLevel];
  }
  // Multiples of the step keep their own count, so filling in place never spoils one that is still
  // to be read.
  for (size_t level = 0; level < grey.size(); ++level) grey[level] = grey[level - level % kNibbleToLevel];
}

void CountColours(const Pixels& pixels, Histogram& histogram) {
  struct Colour {
    uint8_t red, green, blue;
  };
  for (uint32_t y = 0; y < pixels.lines; ++y) {
    // A remainder below three bytes is dropped: a stride of 8 gives two pixels.
    const std::span line(reinterpret_cast<const Colour*>(pixels.Line(y)), pixels.stride / sizeof(Colour));
    for (const auto [red, green, blue] : line) {
      // Cut off, not rounded: 10, 20 and 35 give 18.5 and count at 18.
      ++histogram.grey[static_cast<size_t>(kRedWeight * red + kGreenWeight * green + kBlueWeight * blue)];
      ++histogram.red[red];
      ++histogram.green[green];
      ++histogram.blue[blue];
    }
  }
}

}  // namespace

bool Histogram::Count(const Pixels& pixels) {
  if (pixels.bits == kNibbleBits) {
    CountNibbles(pixels, grey);
  } else if (pixels.bits == kBitsPerByte) {
    for (const uint8_t level : std::span(pixels.data, pixels.Bytes())) ++grey[level];
  } else if (pixels.bits == kColourBits) {
    CountColours(pixels, *this);
  } else {
    return false;
  }
  return true;
}

unsigned long Histogram::Maximum() const {
  return std::max({std::ranges::max(grey), std::ranges::max(red), std::ranges::max(green), std::ranges::max(blue)});
}

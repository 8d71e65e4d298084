// Geometry, tone and comparison of grey images. All of it is the plainest possible loop: it is the yardstick.
#include "simulator/pages/image.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

namespace sim {
namespace {

// Crops, turns and retones grey images and puts into words how two of them differ. The transforms
// leave their source alone and return a new image; inversion and the 1 and 4 bit reductions share
// one table lookup in Mapped. Difference first tests for equality, then the sizes, then the pixels
// within the tolerance, and lets Hint try inverted, turned and mirrored forms of the expected
// image to explain a failure.
constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;
constexpr int kNibbleStep = 17;

Image QuarterTurned(const Image& image) {
  Image turned(image.Height(), image.Width());
  for (int y = 0; y < turned.Height(); ++y) {
    const std::span row = turned.Row(y);
    // The left column, read from the bottom up, becomes the top row, which makes the turn
    // clockwise: the new pixel (0, 0) is the old (0, height - 1).
    for (int x = 0; x < turned.Width(); ++x) row[x] = image.At(y, image.Height() - 1 - x);
  }
  return turned;
}

bool SameSize(const Image& a, const Image& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

std::string SizeText(const Image& image) {
  return std::to_string(image.Width()) + " x " + std::to_string(image.Height());
}

auto Within(int tolerance) {
  return [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
}

// Walks b for as many pixels as a has, so callers must have compared the sizes first.
size_t CountAlike(const Image& a, const Image& b, int tolerance) {
  return std::transform_reduce(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin(), size_t{0}, std::plus(),
                               Within(tolerance));
}

// Compares exactly, whatever tolerance the caller used. Both callers' images are already known to
// differ, so at 0 degrees only the mirrored form can match.
std::string Hint(const Image& actual, const Image& expected) {
  if (actual == expected.Inverted()) return "; it is inverted";
  Image turned = expected;
  for (int degrees = 0; degrees < kFullTurn; degrees += kQuarterTurn, turned = QuarterTurned(turned)) {
    const std::string turn = "; it is turned clockwise by " + std::to_string(degrees);
    if (actual == turned) return turn;
    if (actual == turned.Mirrored()) return turn + " and then mirrored";
  }
  return "";
}

}  // namespace

Image::Image(int width, int height, uint8_t grey)
    : m_width(width), m_height(height), m_pixels(size_t(width) * height, grey) {}

Image Image::Cropped(Area area) const {
  Image part(area.width, area.height);
  const int left = std::max(area.left, 0);
  const int right = std::min(area.left + area.width, m_width);
  const int bottom = std::min(area.top + area.height, m_height);
  // Only the overlap is copied. With area.left -2 and width 5, source columns 0 to 2 land in
  // columns 2 to 4 and the first two stay white. Testing left < right keeps a negative length out
  // of subspan.
  for (int y = std::max(area.top, 0); y < bottom && left < right; ++y) {
    std::ranges::copy(Row(y).subspan(left, right - left), part.Row(y - area.top).begin() + (left - area.left));
  }
  return part;
}

Image Image::Turned(int degreesClockwise) const {
  Image turned = *this;
  // Adding a full turn first makes small negative angles work: -90 becomes 270, so three quarter
  // turns.
  for (int rest = (degreesClockwise + kFullTurn) % kFullTurn; rest > 0; rest -= kQuarterTurn) {
    turned = QuarterTurned(turned);
  }
  return turned;
}

Image Image::Mirrored() const {
  Image mirrored = *this;
  for (int y = 0; y < m_height; ++y) std::ranges::reverse(mirrored.Row(y));
  return mirrored;
}

Image Image::Inverted() const {
  return Mapped([](uint8_t grey) { return kWhite - grey; });
}

// The curve runs once for each of the 256 greys, not once per pixel, so its result may depend on
// nothing but the grey.
Image Image::Mapped(const std::function<uint8_t(uint8_t)>& curve) const {
  std::array<uint8_t, kWhite + 1> table;
  for (size_t grey = 0; grey < table.size(); ++grey) table[grey] = curve(grey);
  Image mapped = *this;
  for (uint8_t& pixel : mapped.m_pixels) pixel = table.data()[pixel];
  return mapped;
}

Image Image::Reduced(int bits, uint8_t threshold) const {
  if (bits == 1) return Mapped([threshold](uint8_t grey) { return grey >= threshold ? kWhite : kBlack; });
  // Keeps the high four bits and spreads them over the full range: 0x7B gives 7 * 17 = 119, and 15
  // gives 255.
  if (bits == 4) return Mapped([](uint8_t grey) { return (grey >> 4) * kNibbleStep; });
  return *this;
}

std::string Difference(const Image& actual, const Image& expected, int tolerance) {
  if (actual == expected) return "";
  if (!SameSize(actual, expected)) {
    return "the size is " + SizeText(actual) + " instead of " + SizeText(expected) + Hint(actual, expected);
  }

  const std::span pixels = actual.Pixels();
  const auto [got, wanted] = std::ranges::mismatch(pixels, expected.Pixels(), Within(tolerance));
  if (got == pixels.end()) return "";
  // The pixels lie row after row, so in an image 100 wide index 250 is the point (50, 2).
  const auto first = got - pixels.begin();
  return std::to_string(pixels.size() - CountAlike(actual, expected, tolerance)) + " of " + SizeText(actual) +
         " pixels differ; the first, at (" + std::to_string(first % actual.Width()) + ", " +
         std::to_string(first / actual.Width()) + "), is " + std::to_string(*got) + " instead of " +
         std::to_string(*wanted) + Hint(actual, expected);
}

double Agreement(const Image& actual, const Image& expected, int tolerance) {
  if (!SameSize(actual, expected) || actual.Pixels().empty()) return 0;
  return double(CountAlike(actual, expected, tolerance)) / actual.Pixels().size();
}

}  // namespace sim

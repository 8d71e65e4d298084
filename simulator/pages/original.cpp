// Originals as offset tables, and their sampling. A scan takes the nearest pixel and never mixes two, so that a test
// knows every delivered pixel exactly at any resolution.
#include "simulator/pages/original.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sim {
namespace {

// Builds sheets from two offset tables and one table of grey values, and samples them at any
// resolution. Generated pages fill the offset tables with hashes, stored pictures with plain x and
// y * width. Turning works on the tables alone, so copies and turned sheets share the values. Both
// forms of View end in Draw, which resamples the two tables and hands over one row after another.
constexpr int kHashValues = 256;
constexpr int kBlocksPerInch = 25;

enum class Axis : uint32_t { Across, Down };

uint32_t Hash(int page, Axis axis, int place) {
  // Page and axis together form the seed, so the columns and rows of one page, and those of
  // neighbouring pages, get different sequences.
  uint32_t hash = (uint32_t(page) * 2 + uint32_t(axis) + 1) * 0x9E3779B9u + uint32_t(place) * 0x85EBCA6Bu;
  hash = (hash ^ hash >> 16) * 0x7FEB352Du;
  hash = (hash ^ hash >> 15) * 0x846CA68Bu;
  return (hash ^ hash >> 16) % kHashValues;
}

std::vector<uint32_t> Tabulate(int count, const auto& entry) {
  std::vector<uint32_t> table(count);
  for (int i = 0; i < count; ++i) table[i] = entry(i);
  return table;
}

// One value for each sum of two hashes.
std::vector<uint8_t> RepeatingRamp() {
  // Two hashes add up to at most 510, so 512 entries cover every sum. The bytes wrap round: entry
  // 300 holds 44.
  std::vector<uint8_t> values(2 * kHashValues);
  std::iota(values.begin(), values.end(), 0);
  return values;
}

// The table's entries for scanned pixels from `first` on, as far as they lie on the sheet.
std::vector<uint32_t> Resample(const std::vector<uint32_t>& table, int dpi, int first, int count, int scanDpi) {
  std::vector<uint32_t> sampled;
  sampled.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Rounds down to one source pixel: on a 300 dpi sheet scanned at 200, pixel 5 reads 5 * 300 /
    // 200 = 7.
    const size_t source = size_t(first + i) * dpi / scanDpi;
    if (source >= table.size()) break;
    sampled.push_back(table[source]);
  }
  return sampled;
}

}  // namespace

Original Original::Hashed(int page, PaperSize size, int dpi, int cell, std::vector<uint8_t> values) {
  const auto hashes = [=](Axis axis, double inches) {
    // Places in the same cell share a hash, which makes the squares of Blocks; a cell of 1 gives
    // each pixel its own place.
    return Tabulate(std::lround(inches * dpi), [=](int place) { return Hash(page, axis, place / cell); });
  };
  return Original({std::make_shared<const std::vector<uint8_t>>(std::move(values)), hashes(Axis::Across, size.width),
                   hashes(Axis::Down, size.height), dpi});
}

Original Original::Pattern(int page, PaperSize size, int dpi) { return Hashed(page, size, dpi, 1, RepeatingRamp()); }

Original Original::Blocks(int page, PaperSize size, int dpi) {
  std::vector<uint8_t> values = RepeatingRamp();
  for (uint8_t& value : values) value = value >= kMidGrey ? kWhite : kBlack;
  // At 300 dpi a square is 12 pixels wide. Under 25 dpi the quotient is 0, and the 1 prevents a
  // division by zero in Hashed.
  return Hashed(page, size, dpi, std::max(dpi / kBlocksPerInch, 1), std::move(values));
}

// Empty tables leave nothing on the sheet, so a view of any area is white throughout.
Original Original::Blank() { return FromImage(Image(), kDefaultDpi); }

Original Original::FromImage(const Image& image, int dpi) {
  return Original({std::make_shared<const std::vector<uint8_t>>(image.Pixels().begin(), image.Pixels().end()),
                   Tabulate(image.Width(), [](int x) { return x; }),
                   Tabulate(image.Height(), [&image](int y) { return y * image.Width(); }), dpi});
}

Original Original::FromBmpFile(const std::string& path) {
  const Image image = Image::FromBmpFile(path);
  return FromImage(image, image.Dpi() > 0 ? image.Dpi() : kDefaultDpi);
}

Original Original::Turned(int degreesClockwise) const {
  Tables tables = *m_tables;
  // Masking also handles negative angles: -90 / 90 is -1, and -1 & 3 is 3 quarter turns.
  for (int quarters = degreesClockwise / 90 & 3; quarters > 0; --quarters) {
    // The new pixel (x, y) is the old (y, height - 1 - x), just as in Image::Turned. Swapping the
    // tables is enough for the rest because a pixel depends only on their sum.
    std::swap(tables.columns, tables.rows);
    std::ranges::reverse(tables.columns);
  }
  return Original(std::move(tables));
}

void Original::Draw(Area area, int xDpi, int yDpi,
                    const std::function<void(int, std::span<const uint8_t>)>& take) const {
  const auto columns = Resample(m_tables->columns, m_tables->dpi, area.left, area.width, xDpi);
  const auto rows = Resample(m_tables->rows, m_tables->dpi, area.top, area.height, yDpi);
  // Starts white because columns may be shorter than the area; what lies right of the sheet is not
  // written again.
  std::vector<uint8_t> row(area.width, kWhite);
  int y = 0;
  for (; y < std::ssize(rows); ++y) {
    // An equal offset means an equal row, as when the scan is finer than the sheet, so the
    // previous pixels are handed over once more.
    if (y == 0 || rows[y] != rows[y - 1]) {
      const uint8_t* values = m_tables->values->data() + rows[y];
      std::ranges::transform(columns, row.data(), [values](uint32_t column) { return values[column]; });
    }
    take(y, row);
  }
  std::ranges::fill(row, kWhite);
  for (; y < area.height; ++y) take(y, row);
}

Image Original::View(Area area, int xDpi, int yDpi) const {
  Image image(area.width, area.height);
  Draw(area, xDpi, yDpi,
       [&image](int y, std::span<const uint8_t> row) { std::ranges::copy(row, image.Row(y).begin()); });
  return image;
}

Image Original::View(int dpi) const {
  // Rounds up to count exactly the scan pixels that start on the sheet: 2551 columns at 300 dpi
  // give 1701 at 200.
  const auto scaled = [&](size_t pixels) { return int((pixels * dpi + m_tables->dpi - 1) / m_tables->dpi); };
  return View({0, 0, scaled(m_tables->columns.size()), scaled(m_tables->rows.size())}, dpi);
}

}  // namespace sim

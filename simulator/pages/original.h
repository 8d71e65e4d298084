// A piece of paper to be scanned: cheap to make, to copy and to turn, whatever its size.
//
// The pixel at (x, y) is values[rows[y] + columns[x]]. For a stored picture the two tables hold plain offsets; for a
// generated page they hold hashes into a few hundred values, so that no pixel is ever stored. Turning a page only
// swaps and reverses the tables.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "simulator/pages/image.h"

namespace sim {

// In inches.
struct PaperSize {
  double width;
  double height;
};

inline constexpr PaperSize kLetter{8.5, 11};
inline constexpr int kDefaultDpi = 300;

class Original {
 public:
  // Every pixel is a hash of the page number and its place: a wrong page, a shift by one pixel or a turn changes
  // nearly all of them, and half of them at 1 bit.
  static Original Pattern(int page, PaperSize size = kLetter, int dpi = kDefaultDpi);
  // The same with black and white squares of 1/25 inch, which survive binarization, tone curves and scaling.
  static Original Blocks(int page, PaperSize size = kLetter, int dpi = kDefaultDpi);
  // Upright English prose under a numbered heading.
  static Original Text(int page, PaperSize size = kLetter, int dpi = kDefaultDpi);
  // A Letter page to be looked at: prose, a grey ramp and a picture.
  static Original Sample(int page = 1, int dpi = kDefaultDpi);
  static Original Blank();
  static Original FromImage(const Image& image, int dpi);
  // At the resolution that the file gives, else the default. Throws when it cannot be read.
  static Original FromBmpFile(const std::string& path);

  Original Turned(int degreesClockwise) const;

  // The grey pixels that a scan of the area delivers; the area is in pixels of the scan. Off the sheet is white.
  Image View(Area area, int xDpi, int yDpi) const;
  Image View(Area area, int dpi) const { return View(area, dpi, dpi); }
  Image View(int dpi) const;  // the whole sheet

  // Hands over the rows of that view one by one, top first.
  void Draw(Area area, int xDpi, int yDpi, const std::function<void(int y, std::span<const uint8_t>)>& take) const;

  // True for copies of one original.
  bool operator==(const Original&) const = default;

 private:
  struct Tables {
    std::shared_ptr<const std::vector<uint8_t>> values;
    std::vector<uint32_t> columns;
    std::vector<uint32_t> rows;
    int dpi;
  };

  explicit Original(Tables tables) : m_tables(std::make_shared<const Tables>(std::move(tables))) {}
  static Original Hashed(int page, PaperSize size, int dpi, int cell, std::vector<uint8_t> values);

  std::shared_ptr<const Tables> m_tables;
};

}  // namespace sim

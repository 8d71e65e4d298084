// The scan window: what SET WINDOW asks for, checked field by field and turned into pixels.
#pragma once

#include <optional>
#include <span>

#include "simulator/scanner/model.h"

namespace sim {

inline constexpr size_t kWindowDescriptorSize = 43;
inline constexpr size_t kWindowListSize = 8 + kWindowDescriptorSize;

struct Window {
  int xResolution;
  int yResolution;
  Area area;
  int bits;
  uint8_t threshold;  // the darkest grey that is white at 1 bit
  bool halftone;
  bool useTable;

  size_t Stride() const { return (size_t(area.width) * bits + 31) / 32 * 4; }
  bool operator==(const Window&) const = default;
};

// Nothing when the model cannot scan such a window, or a reserved field is in use.
std::optional<Window> ParseWindow(std::span<const uint8_t, kWindowListSize> list, const ModelTraits& model);

}  // namespace sim

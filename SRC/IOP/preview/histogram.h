// How often each level occurs in the preview, for the window's tone controls.
#pragma once

#include <array>

#include "image/pixels.h"

struct Histogram {
  using Counts = std::array<unsigned long, 256>;

  // False for a depth that has no levels to count. Whole lines are counted, with their padding.
  bool Count(const Pixels& pixels);
  unsigned long Maximum() const;

  Counts grey{};
  Counts red{};
  Counts green{};
  Counts blue{};
};

// A width and a height in millimetres or in preview pixels, kept as fractions so that turning and scaling lose nothing.
#pragma once

struct RealSize {
  double width = 0;
  double height = 0;

  bool operator==(const RealSize&) const = default;
  RealSize Turned() const { return {height, width}; }
};

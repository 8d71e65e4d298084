// What a typed length or position makes of the scan area. All values are preview pixels.
//
// The limit of the page is tested with the whole part of a coordinate, because two decimals cannot name the paper's
// size exactly. What then still overhangs is cut off.
#pragma once

#include <windows.h>

#include <optional>

#include "logic/real_size.h"
#include "tarrock/iop_types.h"

enum class Axis { X, Y };

using AreaFrame = S_IopRect<double>;

struct ScanArea {
  // All zero while nothing is selected.
  AreaFrame selection = {};
  // What is shown while nothing is selected.
  RealSize size;
  RealSize page;
  // The size of the delivered image over that of the area. Its controls are hidden.
  double outputScale = 1;

  bool HasSelection() const;
  AreaFrame Shown() const;
};

// Each gives the new selection, or nothing when the entry is refused. `ratio` is the width over the height that Keep
// Proportion holds, and 0 while it is off.
std::optional<AreaFrame> ResizeArea(const ScanArea& area, Axis typed, RealSize size, double ratio);
std::optional<AreaFrame> MoveArea(const ScanArea& area, Axis typed, double start, double ratio);

bool IsBelowMinimum(Axis axis, RealSize size);
bool IsAtMinimum(Axis axis, RealSize size);

// The marked area for a frame that came from elsewhere: its part on the page, at least the least area each way. Nothing
// when the frame is the whole page, which is what the window shows without a mark.
std::optional<AreaFrame> FrameOnPage(const AreaFrame& frame, RealSize page);

// Pulls a rectangle that starts above or left of the page onto it.
RECT KeepOnPage(RECT selection);
RECT WholePixels(const AreaFrame& frame);

/*
 * Works out, in preview pixels, the scan area that follows from a typed length or position, or
 * refuses the entry with an empty optional. An entry starts from the present selection, or from
 * the area shown while there is none, and a locked ratio then sets the other length. The limits
 * are tested before CutToPage trims the fraction that still overhangs, so an entry that is too
 * large is refused and not silently shortened. Nothing is stored here: the state arrives in
 * ScanArea and the result goes back to the caller.
 */
#include "logic/area_rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "logic/preview_units.h"

namespace {

constexpr double kHalfPixel = 0.5;

constexpr Axis Other(Axis axis) { return axis == Axis::X ? Axis::Y : Axis::X; }
double Along(Axis axis, RealSize size) { return axis == Axis::X ? size.width : size.height; }

bool IsTooSmall(RealSize size) { return IsBelowMinimum(Axis::X, size) || IsBelowMinimum(Axis::Y, size); }

// With a page 1240.2 wide, a right edge at 1240.9 counts as 1240 and passes, while 1241 is beyond.
bool IsBeyond(const AreaFrame& frame, Axis axis, RealSize page) {
  return std::trunc(Along(axis, {frame.right, frame.bottom})) > Along(axis, page);
}

AreaFrame FrameAt(double left, double top, RealSize size) { return {left, top, left + size.width, top + size.height}; }

AreaFrame CutToPage(AreaFrame frame, RealSize page) {
  frame.right = std::min(frame.right, page.width);
  frame.bottom = std::min(frame.bottom, page.height);
  return frame;
}

// The size with the other length derived from the one along `leader`.
RealSize Follow(Axis leader, RealSize size, double ratio) {
  // The half pixel makes the later cut to whole pixels in WholePixels round the derived length to
  // the nearest pixel.
  if (leader == Axis::X) return {size.width, size.width / ratio + kHalfPixel};
  return {size.height * ratio + kHalfPixel, size.height};
}

// There and back, so that both lengths agree with the ratio.
RealSize Settle(Axis leader, RealSize size, double ratio) {
  // The leading length shifts a little too: 300 wide at ratio 1.5 gives 200.5 high, and from that
  // a width of 301.25.
  return Follow(Other(leader), Follow(leader, size, ratio), ratio);
}

Axis LongSide(double ratio) { return ratio > 1 ? Axis::X : Axis::Y; }

std::optional<AreaFrame> ResizeSelection(const ScanArea& area, const AreaFrame& asTyped, Axis typed, double ratio) {
  const RealSize size = Follow(typed, {asTyped.Width(), asTyped.Height()}, ratio);
  const AreaFrame frame = FrameAt(asTyped.left, asTyped.top, size);
  // ResizeArea has already tested the typed side against the page, so the derived side is the one
  // left to test.
  if (IsTooSmall(size) || IsBeyond(frame, Other(typed), area.page)) return std::nullopt;
  return frame;
}

std::optional<AreaFrame> ResizeWholePage(const ScanArea& area, RealSize size, Axis typed, double ratio) {
  // The short side typed at its full length asks for all that there is, and the long side decides how much that is.
  const bool wantsAll =
      typed != LongSide(ratio) && std::trunc(Along(typed, size)) == std::trunc(Along(typed, area.page));
  // Where a cut is allowed, the derived side may overhang and ResizeArea trims it, at the cost of
  // the exact ratio. In the other cases an overhang refuses the entry.
  const bool mayBeCut = wantsAll || (typed == Axis::X && LongSide(ratio) == Axis::X);

  // On a page of 1275 by 1650 at ratio 0.5, a typed width of 1275 asks for everything. The height
  // of 1650 then leads and gives 825.5 by 1651.5, which is later cut to 1650.
  size = Settle(wantsAll ? Other(typed) : typed, size, ratio);
  const AreaFrame frame = FrameAt(0, 0, size);
  if (IsTooSmall(size) || (!mayBeCut && IsBeyond(frame, Other(typed), area.page))) return std::nullopt;
  return frame;
}

// The selection that a typed position moves when there is none yet.
std::optional<AreaFrame> FirstSelection(const ScanArea& area, double ratio) {
  if (ratio == 0) return FrameAt(0, 0, area.size);

  RealSize size = Settle(LongSide(ratio), area.size, ratio);
  if (IsTooSmall(size)) return std::nullopt;
  double& longSide = LongSide(ratio) == Axis::X ? size.width : size.height;
  // Settle can push the long side past the page, as from 1275 to 1276.25 at ratio 1.5. Without
  // this cut MoveArea would refuse even a start of 0.
  longSide = std::min(longSide, Along(LongSide(ratio), area.page));
  return FrameAt(0, 0, size);
}

}  // namespace

bool ScanArea::HasSelection() const { return selection.Width() > 0 && selection.Height() > 0; }

AreaFrame ScanArea::Shown() const { return HasSelection() ? selection : FrameAt(0, 0, size); }

std::optional<AreaFrame> ResizeArea(const ScanArea& area, Axis typed, RealSize size, double ratio) {
  const RECT crop = WholePixels(area.Shown());
  std::optional frame = FrameAt(crop.left, crop.top, size);
  // Just the typed side is tested here, because a locked ratio replaces the other one.
  if (IsBelowMinimum(typed, size) || IsBeyond(*frame, typed, area.page)) return std::nullopt;

  if (ratio != 0) {
    frame =
        area.HasSelection() ? ResizeSelection(area, *frame, typed, ratio) : ResizeWholePage(area, size, typed, ratio);
  }
  return frame ? std::optional(CutToPage(*frame, area.page)) : std::nullopt;
}

std::optional<AreaFrame> MoveArea(const ScanArea& area, Axis typed, double start, double ratio) {
  const auto old = area.HasSelection() ? area.selection : FirstSelection(area, ratio);
  if (!old) return std::nullopt;

  // A start below one pixel means the page edge. TextToPreviewPixels, for one, turns 0 inches into
  // 0.5.
  if (start < 1) start = 0;
  const RealSize size = {old->Width(), old->Height()};
  const AreaFrame frame = typed == Axis::X ? FrameAt(start, old->top, size) : FrameAt(old->left, start, size);
  if (IsBeyond(frame, Axis::X, area.page) || IsBeyond(frame, Axis::Y, area.page)) return std::nullopt;
  return CutToPage(frame, area.page);
}

std::optional<AreaFrame> FrameOnPage(const AreaFrame& frame, RealSize page) {
  // The driver keeps a frame in whole pixels of the scan, of which there are at least 100 to the inch, so the paper
  // may come back from it a pixel and a half short.
  constexpr double kPaperTolerance = 2;
  const auto covers = [&](double start, double end, double limit) {
    return start < kPaperTolerance && end > limit - kPaperTolerance;
  };
  if (covers(frame.left, frame.right, page.width) && covers(frame.top, frame.bottom, page.height)) return std::nullopt;
  // On a smaller page the bounds given to std::clamp below would be the wrong way round, which is
  // undefined behaviour.
  if (IsTooSmall(page)) return std::nullopt;

  const auto fit = [](double start, double end, double limit) {
    // The start is settled first so that the least length still fits behind it: 1200 to 1260 on a
    // page of 1275 becomes 1125 to 1275.
    start = std::clamp(start, 0.0, limit - kMinimumSelection);
    return std::pair{start, std::clamp(end, start + kMinimumSelection, limit)};
  };
  const auto [left, right] = fit(frame.left, frame.right, page.width);
  const auto [top, bottom] = fit(frame.top, frame.bottom, page.height);
  return AreaFrame{left, top, right, bottom};
}

bool IsBelowMinimum(Axis axis, RealSize size) { return Along(axis, size) < kMinimumSelection; }

bool IsAtMinimum(Axis axis, RealSize size) { return Along(axis, size) == kMinimumSelection; }

// The part off the page is cut away, not shifted: -40 to 300 becomes 0 to 300, and -40 to 100
// becomes 0 to 150. The far limits are not tested.
RECT KeepOnPage(RECT selection) {
  const auto pullIn = [](LONG& start, LONG& end) {
    if (start >= 0) return;
    start = 0;
    end = std::max<LONG>(end, kMinimumSelection);
  };
  pullIn(selection.left, selection.right);
  pullIn(selection.top, selection.bottom);
  return selection;
}

RECT WholePixels(const AreaFrame& frame) {
  return {static_cast<LONG>(frame.left), static_cast<LONG>(frame.top), static_cast<LONG>(frame.right),
          static_cast<LONG>(frame.bottom)};
}

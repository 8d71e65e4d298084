// The sizes have come by different roads from inches and pixels, so they are compared with a tolerance.
#include "logic/scan_frame.h"

#include <cmath>

namespace {

constexpr double kToleranceMm = 0.001;

bool SameSize(RealSize a, RealSize b) {
  return std::abs(a.width - b.width) < kToleranceMm && std::abs(a.height - b.height) < kToleranceMm;
}

RealSize SizeOf(const IopFrame& frame) { return {frame.Width(), frame.Height()}; }

}  // namespace

IopFrame WholePageFrame(const PageFacts& facts) {
  // Paper that is fed sideways is the one case in which the manager's idea of it lies the other way round.
  const bool sideways = !facts.turned && SameSize(facts.shown, facts.orientedPaper.Turned());
  const RealSize page = sideways ? facts.shown.Turned() : facts.shown;

  const IopFrame& current = facts.currentFrame;
  const bool mayBeApplications = SameSize(page, facts.orientedPaper) || current.left != 0 || current.top != 0;
  const bool larger = current.Width() > page.width + kToleranceMm && current.Height() > page.height + kToleranceMm;
  return mayBeApplications && larger ? current : IopFrame{0, 0, page.width, page.height};
}

bool SameSizeEitherWay(const IopFrame& a, const IopFrame& b) {
  return SameSize(SizeOf(a), SizeOf(b)) || SameSize(SizeOf(a), SizeOf(b).Turned());
}

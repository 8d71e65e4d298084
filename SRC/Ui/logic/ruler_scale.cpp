// A ruler is a row of equal steps: sixteenths of an inch, millimetres, or tens of scan pixels. Each unit has a rule
// that gives the length of the tick at a step from the step's number and its width on the screen.
#include "logic/ruler_scale.h"

#include <algorithm>

namespace {

constexpr int kStepsPerInch = 16;
constexpr int kStepsPerCentimetre = 10;
constexpr int kPixelsPerStep = 10;
constexpr int kStepsPerMajorTick = 10;
constexpr int kLabelsWanted = 10;
// A label stands before its tick, so ticks just beyond the end still show something.
constexpr int kOverrun = 32;

enum Length { kNone = 0, kTiny = 2, kShort = 3, kMedium = 4, kLong = 5, kFull = 8 };

struct Mark {
  int length = kNone;
  int label = 0;
};

struct InchFraction {
  int everySteps;
  int length;
  double leastStepWidth;
};
// The coarsest fraction comes first because InchMark takes the first match: step 12 is no multiple
// of 8 but one of 4, so it gets a medium tick. The last entry matches every step, so the search
// cannot fail.
constexpr InchFraction kInchFractions[] = {{8, kLong, 1}, {4, kMedium, 2}, {2, kShort, 3}, {1, kTiny, 5}};
constexpr double kLeastStepForOddInches = 0.5;
constexpr double kLeastStepForHalfCentimetres = 2;
constexpr double kLeastStepForHalfMajors = 1;
constexpr double kLeastStepForEveryTick = 3;

// Gives 0 for a resolution that is not positive; LabelThinning and RulerTicks both stop at that.
// An inch of 75 pixels at zoom 1 makes steps of 4.6875.
double StepWidth(const RulerScale& scale) {
  const double inch = scale.pixelsPerInch * scale.zoom;
  if (scale.units == RULER_INCH) return inch / kStepsPerInch;
  if (scale.units == RULER_CM) return inch / kMmPerInch;
  return scale.resolution > 0 ? inch * kPixelsPerStep / scale.resolution : 0;
}

// The division drops the remainder, and the result is a multiple of a major tick: 96 dpi gives 10
// steps, a label every 100 pixels, and 300 dpi gives 30 steps, a label every 300.
int StepsPerPixelLabel(const RulerScale& scale) {
  return std::max(scale.resolution / (kPixelsPerStep * kStepsPerMajorTick), 1) * kStepsPerMajorTick;
}

Mark InchMark(int step, double width) {
  const int inches = step / kStepsPerInch;
  if (step % kStepsPerInch == 0) {
    // When the steps get this narrow, odd inches lose both tick and label.
    return width > kLeastStepForOddInches || inches % 2 == 0 ? Mark{kFull, inches} : Mark{};
  }
  const auto fraction = std::ranges::find_if(kInchFractions, [&](const auto& f) { return step % f.everySteps == 0; });
  return {width > fraction->leastStepWidth ? fraction->length : kNone};
}

// A thinning of 2 makes a major stretch of 20 steps: labels stand every 2 cm, a long tick at step
// 10 and short ones at 5 and 15.
Mark CentimetreMark(int step, double width, int thinning) {
  const int major = kStepsPerMajorTick * std::max(thinning, 1);
  const int phase = step % major;
  if (phase == 0) return {kFull, step / kStepsPerCentimetre};
  if (phase == major / 2) return {width > kLeastStepForHalfCentimetres || thinning > 0 ? kLong : kNone};
  const bool quarter = phase == major / 4 || phase == major / 4 * 3;
  return {quarter || width > kLeastStepForEveryTick ? kShort : kNone};
}

Mark PixelMark(int step, double width, int thinning, int stepsPerLabel) {
  const int factor = std::max(thinning, 1);
  const int major = kStepsPerMajorTick * factor;
  const int phase = step % major;
  // Major ticks between labels stay, but shorter. At 300 dpi without thinning, steps 10 and 20 are
  // long and step 30 carries the label 300.
  if (phase == 0) return step % (stepsPerLabel * factor) == 0 ? Mark{kFull, step * kPixelsPerStep} : Mark{kLong};
  if (phase == major / 2) return {width > kLeastStepForHalfMajors ? kMedium : kNone};
  return {width > kLeastStepForEveryTick ? kShort : kNone};
}

Mark MarkAt(const RulerScale& scale, int step, double width, int thinning) {
  if (scale.units == RULER_INCH) return InchMark(step, width);
  if (scale.units == RULER_CM) return CentimetreMark(step, width, thinning);
  return PixelMark(step, width, thinning, StepsPerPixelLabel(scale));
}

}  // namespace

int LabelThinning(const RulerScale& scale, int rulerLength) {
  const double width = StepWidth(scale);
  if (scale.units == RULER_INCH || width <= 0) return 0;
  const double labels =
      rulerLength / width / (scale.units == RULER_CM ? kStepsPerCentimetre : StepsPerPixelLabel(scale));
  if (labels <= kLabelsWanted) return 0;
  const auto thinning = static_cast<int>(labels / kLabelsWanted + 0.5);
  // An even number puts the middle of each stretch on a whole centimetre. For 25 labels the factor
  // is 3, which becomes 2; a factor of 1 becomes 0.
  return scale.units == RULER_CM ? thinning / 2 * 2 : thinning;
}

std::vector<RulerTick> RulerTicks(const RulerScale& scale, int rulerLength, int thinning) {
  const double width = StepWidth(scale);
  // The loop below ends by reaching the ruler's end, which steps without width would never do.
  if (width <= 0) return {};
  std::vector<RulerTick> ticks;
  for (int step = 0;; ++step) {
    // Multiplying anew for each step keeps rounding errors from adding up. Counting starts at 0
    // even when scrolled, so that labels keep their numbers; ticks before the visible start are
    // dropped below.
    const double position = step * width - scale.offset;
    if (position >= rulerLength + kOverrun) return ticks;
    const Mark mark = MarkAt(scale, step, width, thinning);
    if (mark.length != kNone && position >= 0) ticks.push_back({static_cast<int>(position), mark.length, mark.label});
  }
}

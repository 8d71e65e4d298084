// Reads the parameter list of SET WINDOW.
#include "simulator/scanner/window.h"

#include <algorithm>

#include "simulator/scanner/fields.h"

namespace sim {
namespace {

using List = std::span<const uint8_t>;

// The first number counts bytes from the start of the whole list, its 8-byte header included: the
// vendor flags at 50 are the last of 51 bytes.
constexpr Field kDescriptorLength{6, 2};
constexpr Field kXResolution{10, 2};
constexpr Field kYResolution{12, 2};
constexpr Field kLeft{14, 4};
constexpr Field kTop{18, 4};
constexpr Field kWidth{22, 4};
constexpr Field kLength{26, 4};
constexpr Field kThresholdCode{31, 1};
constexpr Field kComposition{33, 1};
constexpr Field kBitsPerPixel{34, 1};
constexpr Field kHalftonePattern{35, 2};
constexpr Field kPolarity{37, 1};
constexpr Field kVendorFlags{50, 1};
// The header, the window's number, brightness, contrast and the reserved tail.
constexpr Field kZeroFields[] = {{0, 4}, {4, 2}, {8, 2}, {30, 1}, {32, 1}, {38, 4}, {42, 4}, {46, 4}};

// The values are those in the list's composition byte, so their order matters.
enum Composition : uint32_t { kLineArt, kHalftone, kGrey };

constexpr uint32_t kLowestResolution = 50;
constexpr uint32_t kDitherPattern = 0x1001;
constexpr uint32_t kOneIsWhite = 0x80;
constexpr uint32_t kAutoExposureFlag = 0x01;
constexpr uint32_t kUseTableFlag = 0x08;
constexpr uint32_t kZel70Flag = 0x80;
constexpr int kDarkestCode = 1;
constexpr int kMiddleCode = 5;
constexpr int kLightestCode = 9;
constexpr int kGreysPerCode = 28;

struct Extent {
  int start;
  int size;
};

// A window may overhang the bed, but it starts on it and is no larger than it.
std::optional<Extent> ParseExtent(uint32_t resolution, uint32_t origin, uint32_t size, uint32_t bed,
                                  const ModelTraits& model) {
  // The origin is in units of the base resolution in both dialects. It is checked before pixels()
  // multiplies it in 32 bits, where a huge value would wrap.
  if (resolution < kLowestResolution || resolution > model.baseResolution || origin >= bed) return std::nullopt;
  const auto pixels = [&](uint32_t units) {
    // This rounds up. With a base resolution of 1200, a scan at 300 turns 1200 units into 300
    // pixels and 1201 units into 301.
    return (units * resolution + model.baseResolution - 1) / model.baseResolution;
  };
  // The Zel70 dialect gives the size in base units, the other one in pixels, so the bed is
  // converted for the comparison in one case and the size for the result in the other.
  if (size == 0 || size > (model.zel70Dialect ? bed : pixels(bed))) return std::nullopt;
  return Extent{int(pixels(origin)), int(model.zel70Dialect ? pixels(size) : size)};
}

bool HasSoundFrame(List list, const ModelTraits& model) {
  // Two flags are free to vary, and what remains must be exactly the dialect's own: 0x89 passes
  // for the Zel70 dialect and fails for the other.
  return kDescriptorLength.In(list) == kWindowDescriptorSize &&
         std::ranges::all_of(kZeroFields, [list](Field field) { return field.In(list) == 0; }) &&
         (kVendorFlags.In(list) & ~(kAutoExposureFlag | kUseTableFlag)) == (model.zel70Dialect ? kZel70Flag : 0);
}

bool HasSoundImageType(List list, const ModelTraits& model) {
  const uint32_t bits = kBitsPerPixel.In(list);
  const uint32_t pattern = kHalftonePattern.In(list);
  const int code = kThresholdCode.In(list);
  if (code < kDarkestCode || code > kLightestCode || kPolarity.In(list) != (bits == 1 ? kOneIsWhite : 0)) return false;
  switch (kComposition.In(list)) {
    case kLineArt:
      return bits == 1 && pattern == 0;
    case kHalftone:
      return bits == 1 && pattern == kDitherPattern;
    case kGrey:
      // One bit is excluded separately, since HasDepth also answers for black and white. A dither
      // pattern is tolerated here but has no effect, as ParseWindow sets halftone for kHalftone
      // alone.
      return bits != 1 && model.HasDepth(bits) && (pattern == 0 || pattern == kDitherPattern);
    default:
      return false;
  }
}

uint8_t Threshold(List list) {
  // With automatic exposure the code has no effect, though HasSoundImageType still wants it
  // between 1 and 9.
  if (kVendorFlags.In(list) & kAutoExposureFlag) return kMidGrey;
  // Code 1 gives kMidGrey + 112, code 5 kMidGrey itself and code 9 kMidGrey - 112, so a higher
  // code turns more greys white.
  return kMidGrey + (kMiddleCode - int(kThresholdCode.In(list))) * kGreysPerCode;
}

}  // namespace

std::optional<Window> ParseWindow(std::span<const uint8_t, kWindowListSize> list, const ModelTraits& model) {
  const auto across = ParseExtent(kXResolution.In(list), kLeft.In(list), kWidth.In(list), model.maxWidth, model);
  const auto down = ParseExtent(kYResolution.In(list), kTop.In(list), kLength.In(list), model.maxLength, model);
  if (!across || !down || !HasSoundFrame(list, model) || !HasSoundImageType(list, model)) return std::nullopt;
  // A black and white window may carry the table flag, but the table is then left unused.
  return Window{
      .xResolution = int(kXResolution.In(list)),
      .yResolution = int(kYResolution.In(list)),
      .area = {across->start, down->start, across->size, down->size},
      .bits = int(kBitsPerPixel.In(list)),
      .threshold = Threshold(list),
      .halftone = kComposition.In(list) == kHalftone,
      .useTable = (kVendorFlags.In(list) & kUseTableFlag) && kComposition.In(list) == kGrey,
  };
}

}  // namespace sim

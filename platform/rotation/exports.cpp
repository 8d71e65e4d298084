// The twelve entry points: each checks its request and picks the move for its angle.
#include "rotation/imgrot.h"
#include "turn.h"
#include "win/memory.h"

namespace imgrot {
namespace {

// Exports one function per angle and depth, all served by a single template. A request is checked
// first, then its area becomes a Source, the caller's buffer becomes a Destination, and one move
// runs between them. Nothing is written before both images have passed their checks.
constexpr int kQuarter = 90, kHalf = 180, kThreeQuarters = 270;

// Keeps every count of bits in a line, and of bytes in an image, within an int.
constexpr uint64_t kMaxBytesPerLine = INT32_MAX / kByteBits;
constexpr uint64_t kMaxImageBytes = INT32_MAX;

// Works in 64 bits, so no product wraps. The bound on bytesPerLine is tested before the
// multiplication by lines.
bool Fits(uint64_t pixels, size_t bits, uint64_t bytesPerLine, uint64_t lines) {
  return pixels * bits <= bytesPerLine * kByteBits && bytesPerLine <= kMaxBytesPerLine &&
         bytesPerLine * lines <= kMaxImageBytes;
}

// The order matters: fields are read only after the request itself proves readable, and the last
// 32-bit product cannot wrap because Fits has already bounded it.
bool IsSound(const Request* request, size_t bits) {
  return win::IsReadable(request, sizeof *request) && request->width > 0 && request->height > 0 &&
         uint64_t{request->top} + request->height <= request->lines &&
         Fits(uint64_t{request->left} + request->width, bits, request->bytesPerLine, request->lines) &&
         win::IsReadable(request->source, request->bytesPerLine * request->lines);
}

Source AreaOf(const Request& request, size_t bits) {
  const size_t pixelsPerByte = kByteBits / bits;
  const auto* corner =
      static_cast<const uint8_t*>(request.source) + request.top * request.bytesPerLine + request.left / pixelsPerByte;
  // With 1 bit a pixel, left = 13 gives byte 1 and a skip of 5.
  return {{corner, static_cast<ptrdiff_t>(request.bytesPerLine), request.height},
          request.left % pixelsPerByte,
          request.width};
}

template <int kAngle, size_t kBits>
int TurnBy(const Request* request, uint32_t bytesPerLine, void* pixels) {
  if (!IsSound(request, kBits)) return kRefused;
  constexpr bool kSideways = kAngle % kHalf != 0;
  const uint32_t width = kSideways ? request->height : request->width;
  const uint32_t height = kSideways ? request->width : request->height;
  // The size of the result is bounded before its 32-bit product is formed for IsWritable.
  if (!Fits(width, kBits, bytesPerLine, height) || !win::IsWritable(pixels, bytesPerLine * height)) return kRefused;

  const Source source = AreaOf(*request, kBits);
  const Destination destination{static_cast<uint8_t*>(pixels), static_cast<ptrdiff_t>(bytesPerLine), height};
  if constexpr (kAngle == 0) Copy<kBits>(source, destination);
  // A transposition sends pixel (x, y) to line x, column y. Counting destination lines from the
  // bottom puts the top right pixel first, which is a counter-clockwise quarter.
  if constexpr (kAngle == kQuarter) Transpose<kBits>(source, destination.BottomUp());
  if constexpr (kAngle == kHalf) Mirror<kBits>(source.BottomUp(), destination);
  if constexpr (kAngle == kThreeQuarters) Transpose<kBits>(source.BottomUp(), destination);
  return kTurned;
}

}  // namespace

// Name and template arguments come from the same two tokens, so they cannot disagree. A depth
// other than 1, 4 or 8 has no move to link with.
#define IMGROT_ENTRY(angle, bits)                                                                             \
  extern "C" __declspec(dllexport) int img_rot##angle##_##bits(const Request* request, uint32_t bytesPerLine, \
                                                               void* destination) {                           \
    return TurnBy<angle, bits>(request, bytesPerLine, destination);                                           \
  }

IMGROT_ENTRY(0, 1)
IMGROT_ENTRY(0, 4)
IMGROT_ENTRY(0, 8)
IMGROT_ENTRY(90, 1)
IMGROT_ENTRY(90, 4)
IMGROT_ENTRY(90, 8)
IMGROT_ENTRY(180, 1)
IMGROT_ENTRY(180, 4)
IMGROT_ENTRY(180, 8)
IMGROT_ENTRY(270, 1)
IMGROT_ENTRY(270, 4)
IMGROT_ENTRY(270, 8)

}  // namespace imgrot

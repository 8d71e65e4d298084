// The two entry points. Japanese text has no sign that the method could go by, so both judge the same scripts.
#include <algorithm>
#include <new>

#include "orientation/zelrdd.h"
#include "recognizer.h"
#include "win/memory.h"

namespace zelrdd {
namespace {

constexpr uint32_t kMaxSide = 1 << 17;

// The resolution only limits the size of a letter, so any value will do.
constexpr uint32_t kLeastDpi = 150, kMostDpi = 1200;

bool IsSound(const Request* request) {
  if (!win::IsReadable(request, sizeof *request)) return false;
  const uint64_t bytes = uint64_t{request->bytesPerLine} * request->lines;
  return request->width > 0 && request->width <= kMaxSide && request->lines > 0 && request->lines <= kMaxSide &&
         request->width <= uint64_t{request->bytesPerLine} * CHAR_BIT && bytes <= INT32_MAX &&
         win::IsReadable(request->image, bytes);
}

int Recognize(const Request* request, int* angle) try {
  if (!win::IsWritable(angle, sizeof *angle)) return kRefused;
  *angle = 0;
  if (!IsSound(request)) return kRefused;
  const Page page{static_cast<const uint8_t*>(request->image), request->bytesPerLine, static_cast<int>(request->width),
                  static_cast<int>(request->lines)};
  const std::optional<int> found = FindAngle(page, std::clamp(request->dpi, kLeastDpi, kMostDpi));
  *angle = found.value_or(0);
  return found ? kRecognized : kUnsure;
} catch (const std::bad_alloc&) {
  return kUnsure;
}

}  // namespace

extern "C" {

__declspec(dllexport) int OcrRecognizeDirection_E(const Request* request, int* angle) {
  return Recognize(request, angle);
}
__declspec(dllexport) int OcrRecognizeDirection_J(const Request* request, int* angle) {
  return Recognize(request, angle);
}

}  // extern "C"

}  // namespace zelrdd

// The capabilities, records and notifications that the manager shares with its clients.
// Lengths are millimetres and resolutions dots per inch.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "common/paper_ini.h"
#include "morlet/driver_api.h"

// The manager's own capabilities.
constexpr uint16_t XCAP_TONECURVE_MASTER = 0x83E9;
constexpr uint16_t XCAP_TEXTENHANCE = 0x83EC;
constexpr uint16_t XCAP_COLORMATCHING = 0x83ED;
constexpr uint16_t XCAP_MIRROR = 0x83EF;
constexpr uint16_t XCAP_FLIP = 0x83F0;
constexpr uint16_t XCAP_INVERT = 0x83F1;
constexpr uint16_t XCAP_CAPABILITIES = 0x83F2;  // no entry: its final range lists all ids, 16 bits each
constexpr uint16_t XCAP_IOPPAPERSIZE = 0x83F3;
constexpr uint16_t XCAP_TONECURVE_RED = 0x83F4;
constexpr uint16_t XCAP_TONECURVE_GREEN = 0x83F5;
constexpr uint16_t XCAP_TONECURVE_BLUE = 0x83F6;

// The kinds of capability, with what the value and the range pointers of the capability operations point to.
enum : uint8_t {
  IOP_CON_ONEVALUE = 1,        // uint32_t or double; the same
  IOP_CON_ENUMERATION = 2,     // uint32_t; an array of them, with a count
  IOP_CON_RANGE = 3,           // uint32_t; IopRange
  IOP_CON_FRAME = 4,           // IopFrame; the same
  IOP_CON_SUPPORTEDSIZES = 5,  // IopPaperSize; an array of them, with a count
  IOP_CON_LUT = 6,             // IopLut; no range
  IOP_CON_ARRAY = 7,           // as an enumeration
};

enum : uint8_t { IOP_TYPE_LUT = 2, IOP_TYPE_UINT32 = 6, IOP_TYPE_REAL = 7, IOP_TYPE_PAPERSIZE = 8 };
constexpr uint8_t IOP_UNITS_MM = 1;

struct S_IopSupportedCaps {
  uint32_t id;
  uint8_t kind;
  uint8_t itemType;
  uint8_t units;
  uint8_t flags;
};

template <typename T>
struct S_IopRect {
  T left;
  T top;
  T right;
  T bottom;

  T Width() const { return right - left; }
  T Height() const { return bottom - top; }
  bool operator==(const S_IopRect&) const = default;
};
using IopFrame = S_IopRect<double>;

struct IopRange {
  uint32_t maximum;
  uint32_t minimum;
  uint32_t step;

  bool operator==(const IopRange&) const = default;
};

using IopLut = std::array<uint8_t, 256>;

// The item of a capability whose current value is read or written as a T.
template <typename T>
constexpr bool kIsWord = sizeof(T) == 4 && (std::is_integral_v<T> || std::is_enum_v<T>);
template <typename T>
constexpr CapItem kCapItemOf = std::is_same_v<T, double>     ? CapItem::Real
                               : std::is_same_v<T, IopFrame> ? CapItem::Frame
                               : kIsWord<T>                  ? CapItem::Word
                                                             : CapItem::Other;
// A capability id that the schema lets hold a T.
template <typename T>
using CapOf = CapId<kCapItemOf<T>>;

constexpr double PixelsToMm(double pixels, uint32_t dpi) { return pixels * kMmPerInch / dpi; }

// Cuts toward zero, but not a length that rounding alone keeps from being whole: pixels survive the round trip.
constexpr uint32_t MmToPixels(double mm, uint32_t dpi) {
  const double pixels = mm * dpi / kMmPerInch + 1e-6;
  return pixels > 0 ? static_cast<uint32_t>(pixels < INT32_MAX ? pixels : INT32_MAX) : 0;
}

struct S_IopImageInfo {
  uint32_t size;
  uint32_t xResolution;
  uint32_t yResolution;
  uint32_t width;
  uint32_t length;
  uint32_t samplesPerPixel;
  uint32_t bitsPerSample[8];
  uint32_t bitsPerPixel;
  uint32_t planar;
  uint32_t pixelType;
  uint32_t compression;
  uint32_t bandBytes;
};
static_assert(sizeof(S_IopImageInfo) == 76);

struct S_IopImageLayout {
  uint32_t size;
  IopFrame frame;
  uint32_t documentNumber;
  uint32_t pageNumber;
  uint32_t frameNumber;
};
static_assert(sizeof(S_IopImageLayout) == 56);

// Called on the thread that raises the notification.
using IopNotifyCallback = void (*)(unsigned long code, unsigned long parameter);

enum : unsigned long {
  IOPN_SCANCANCELED,
  IOPN_PREVIEWCANCELED,
  IOPN_CURRENTCHANGED,  // with the capability id
  IOPN_RANGECHANGED,    // with the capability id
  IOPN_BANDREADY,       // with the address of an IopBandInfo
  IOPN_CLOSEUIREQUEST,
  IOPN_SCANSTARTED,     // with the address of an IopScanStart
  IOPN_DEFAULTCHANGED,  // with the capability id
  IOPN_PAGEDONE,        // with 1 when another page follows
  IOPN_XFERREADY,
  IOPN_USERCANCEL,  // with 1 when Cancel was pressed, 0 when that is dealt with
  IOPN_SCANERROR,
  IOPN_CLOSEREQUEST,
};

struct IopScanStart {
  int32_t feederSelected;
  int32_t paperPresent;
  int32_t morePages;
};

struct IopBandInfo {
  uint32_t size;
  uint32_t width;
  uint32_t bytesPerLine;
  uint32_t lines;
  uint16_t bitsPerPixel;
  double xResolution;
  double yResolution;
  uint32_t bandBytes;
  uint32_t pageBytes;
  char* data;
};
static_assert(sizeof(IopBandInfo) == 56);

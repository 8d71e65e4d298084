// Big-endian numbers at fixed places in a command or its data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "simulator/scanner_control.h"

namespace sim {

struct Field {
  size_t offset = 0;
  size_t size = 0;

  uint32_t In(std::span<const uint8_t> bytes) const {
    uint32_t value = 0;
    for (const uint8_t byte : bytes.subspan(offset, size)) value = value << 8 | byte;
    return value;
  }

  void Put(std::span<uint8_t> bytes, uint32_t value) const {
    for (size_t i = size; i-- > 0; value >>= 8) bytes[offset + i] = uint8_t(value);
  }
};

// The answer to GET DATA BUFFER STATUS.
namespace buffer_status {
inline constexpr size_t kSize = 28;
inline constexpr Field kLineSize{12, 4};
inline constexpr Field kLines{16, 4};
inline constexpr Field kBytesLeft{20, 4};
}  // namespace buffer_status

// Byte 0 of the data of D4h: the sides, continuous feeding and the page order. Nothing when a reserved bit is set or
// the sides are none of the three; an absent feed mode for the flatbed.
inline std::optional<std::optional<FeedMode>> DecodeModeByte(uint8_t mode) {
  enum Sides { kFlatbed, kOneSide, kBothSides };
  constexpr int kSidesShift = 5;
  constexpr uint8_t kContinuous = 0x04, kFirstSideFirst = 0x02, kReservedBits = 0x19;
  const int sides = mode >> kSidesShift;
  if (sides > kBothSides || (mode & kReservedBits)) return std::nullopt;
  if (sides == kFlatbed) return std::optional<FeedMode>();
  return FeedMode{.bothSides = sides == kBothSides,
                  .firstSideFirst = (mode & kFirstSideFirst) != 0,
                  .continuous = (mode & kContinuous) != 0};
}

}  // namespace sim

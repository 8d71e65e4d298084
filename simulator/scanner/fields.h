// Big-endian numbers at fixed places in a command or its data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

}  // namespace sim

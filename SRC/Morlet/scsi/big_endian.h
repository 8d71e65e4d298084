// The numbers in SCSI commands and their data, which have their highest byte first.
#pragma once

#include <cstdint>
#include <span>

struct Field {
  size_t offset;
  size_t bytes;

  constexpr uint32_t In(std::span<const uint8_t> data) const {
    uint32_t value = 0;
    for (const uint8_t byte : data.subspan(offset, bytes)) value = value << 8 | byte;
    return value;
  }

  constexpr void Put(std::span<uint8_t> data, uint32_t value) const {
    for (size_t i = bytes; i-- > 0; value >>= 8) data[offset + i] = static_cast<uint8_t>(value);
  }
};

// The words of the bus: the scanners' commands, their sense codes and the ways in which ASPI ends a request.
// The driver has its own list on purpose, so that a wrong number cannot agree with itself.
#pragma once

#include <cstdint>

namespace sim {

enum class Op : uint8_t {
  TestUnitReady = 0x00,
  RequestSense = 0x03,
  Inquiry = 0x12,
  ModeSelect = 0x15,
  Reserve = 0x16,
  Release = 0x17,
  Scan = 0x1B,
  SendDiagnostic = 0x1D,
  SetWindow = 0x24,
  GetWindow = 0x25,
  Read = 0x28,
  Send = 0x2A,
  BufferStatus = 0x34,
  VendorStatus = 0xD3,
  FeederMode = 0xD4,
  VendorPage = 0xD5,
};

enum class AspiStatus : uint8_t {
  Pending = 0x00,
  Completed = 0x01,
  Aborted = 0x02,
  AbortFailed = 0x03,
  Error = 0x04,
  InvalidCommand = 0x80,
  InvalidAdapter = 0x81,
  NoDevice = 0x82,
  InvalidRequest = 0xE0,
  FailedInit = 0xE4,
  Busy = 0xE5,
  BufferTooBig = 0xE6,
};

struct Sense {
  uint8_t key = 0;
  uint8_t asc = 0;
  uint8_t ascq = 0;
  bool incorrectLength = false;

  bool operator==(const Sense&) const = default;
};

inline constexpr Sense kGood{};
inline constexpr Sense kIncorrectLength{0, 0, 0, true};
inline constexpr Sense kBecomingReady{2, 0x04, 1};
inline constexpr Sense kPaperJam{3, 0x80, 0};
inline constexpr Sense kFeederUnusable{3, 0x80, 1};
inline constexpr Sense kHardwareError{4, 0x44, 0};
inline constexpr Sense kBadParameterLength{5, 0x1A, 0};
inline constexpr Sense kBadOperation{5, 0x20, 0};
inline constexpr Sense kBadCdbField{5, 0x24, 0};
inline constexpr Sense kBadUnit{5, 0x25, 0};
inline constexpr Sense kBadParameter{5, 0x26, 0};
inline constexpr Sense kBadSequence{5, 0x2C, 0};
inline constexpr Sense kNoPaper{5, 0x3A, 0};
inline constexpr Sense kPowerOnReset{6, 0x29, 0};
inline constexpr Sense kParityError{11, 0x47, 0};

}  // namespace sim

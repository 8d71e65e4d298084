// The operation codes that the scanners know, and the two shapes of command that carry them.
#pragma once

#include "scsi/aspi_transport.h"
#include "scsi/big_endian.h"

enum class Opcode : uint8_t {
  TestUnitReady = 0x00,
  RequestSense = 0x03,
  Inquiry = 0x12,
  ModeSelect = 0x15,
  ReserveUnit = 0x16,
  ReleaseUnit = 0x17,
  Scan = 0x1B,
  SendDiagnostic = 0x1D,
  SetWindow = 0x24,
  GetWindow = 0x25,
  Read = 0x28,
  Send = 0x2A,
  GetDataBufferStatus = 0x34,
  VendorStatus = 0xD3,
  VendorFeederMode = 0xD4,
  VendorPage = 0xD5,
};

// Bytes 1 and 2 of a command, whose meaning depends on the operation.
struct Modifiers {
  uint8_t flags = 0;
  uint8_t page = 0;
};

constexpr uint32_t kLongestTransfer = 0xFFFFFF;

// The operation code tells how long a command is, and so where its transfer length goes.
constexpr ScsiCommandBlock Command(Opcode opcode, Modifiers modifiers = {}, uint32_t transferLength = 0) {
  constexpr uint8_t kTenByteGroup = 1;
  constexpr Field kLengthOfSix{4, 1};
  constexpr Field kLengthOfTen{6, 3};
  const auto code = static_cast<uint8_t>(opcode);
  const bool tenBytes = code >> 5 == kTenByteGroup;
  ScsiCommandBlock command{.cdb = {code, modifiers.flags, modifiers.page}};
  command.cdbLength = tenBytes ? 10 : 6;
  (tenBytes ? kLengthOfTen : kLengthOfSix).Put(command.cdb, transferLength);
  return command;
}

constexpr ScsiCommandBlock CommandIn(Opcode opcode, std::span<uint8_t> answer, Modifiers modifiers = {}) {
  ScsiCommandBlock command = Command(opcode, modifiers, answer.size());
  command.answer = answer;
  return command;
}

constexpr ScsiCommandBlock CommandOut(Opcode opcode, std::span<const uint8_t> parameters, Modifiers modifiers = {}) {
  ScsiCommandBlock command = Command(opcode, modifiers, parameters.size());
  command.direction = ScsiCommandBlock::Direction::Out;
  command.parameters = parameters;
  return command;
}

constexpr ScsiCommandBlock WithLongTimeout(ScsiCommandBlock command) {
  command.timeout = ScsiCommandBlock::Timeout::Long;
  return command;
}

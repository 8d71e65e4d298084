/*
 * Each function builds one command and sends it through the caller's transport, whose result goes
 * back unchanged.
 */
#include "scsi/service_commands.h"

#include "errors/driver_error.h"
#include "scsi/command_block.h"

int RequestSense(AspiTransport& transport, std::span<uint8_t, 11> sense) {
  return transport.ExecuteScsiCommand(CommandIn(Opcode::RequestSense, sense));
}

int SelectMeasurementUnit(AspiTransport& transport, uint32_t baseResolution) {
  constexpr Modifiers kPageFormat{.flags = 0x10};
  constexpr uint8_t kUnitsPage = 0x03;
  constexpr uint8_t kUnitsPageLength = 6;
  constexpr Field kUnitsPerInch{8, 2};
  // The 12 bytes are a header of four zeros, the page's code and length, and the six bytes which
  // that length counts.
  std::array<uint8_t, 12> parameters{0, 0, 0, 0, kUnitsPage, kUnitsPageLength};
  kUnitsPerInch.Put(parameters, baseResolution);
  return transport.ExecuteScsiCommand(CommandOut(Opcode::ModeSelect, parameters, kPageFormat));
}

int ReadVendorPage(AspiTransport& transport, uint8_t page, std::span<uint8_t, 36> answer) {
  constexpr uint8_t kAllVendorPages = 0x3F;
  constexpr size_t kPageBytes = 12;
  if (page != 1 && page != 2 && page != kAllVendorPages) return DRVERR_VENDORPAGE;
  // A single page asks for 12 bytes, so the other 24 of `answer` stay as they were.
  const size_t bytes = page == kAllVendorPages ? answer.size() : kPageBytes;
  return transport.ExecuteScsiCommand(CommandIn(Opcode::VendorPage, answer.first(bytes), {.page = page}));
}

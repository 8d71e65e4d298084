// Finds the scanner on the SCSI buses by the product name that it answers to INQUIRY.
#pragma once

#include <string_view>

#include "scsi/aspi_transport.h"

struct InquiryData {
  std::string_view Vendor() const { return Text(8, 8); }
  std::string_view Product() const { return Text(16, 16); }
  std::string_view Revision() const { return Text(32, 4); }

  std::array<uint8_t, 36> bytes{};

 private:
  std::string_view Text(size_t offset, size_t length) const {
    return {reinterpret_cast<const char*>(&bytes[offset]), length};
  }
};

// Tries `address` first and then all others. On success it, and the transport, point at the scanner.
int FindScanner(AspiTransport& transport, std::string_view productId, ScsiAddress& address, InquiryData& inquiry);

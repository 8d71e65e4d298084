#include "scsi/device_search.h"

#include "errors/driver_error.h"
#include "scsi/command_block.h"

namespace {

constexpr uint32_t kTargetsPerAdapter = 8;

// Another product counts as no device.
int Probe(AspiTransport& transport, std::string_view productId, const ScsiAddress& address, InquiryData& inquiry) {
  InquiryData answer;
  ScsiCommandBlock command = CommandIn(Opcode::Inquiry, answer.bytes);
  command.poll = true;
  transport.SetAddress(address);
  if (const int error = transport.ExecuteScsiCommand(command)) return error;
  if (answer.Product() != productId) return DRVERR_NODEVICE;
  inquiry = answer;
  return 0;
}

}  // namespace

int FindScanner(AspiTransport& transport, std::string_view productId, ScsiAddress& address, InquiryData& inquiry) {
  const uint32_t adapters = transport.AdapterCount();
  // ASPI refuses an adapter beyond its count as a bad request, which must not stop the search of the adapters it has.
  if (address.adapter < adapters) {
    if (const int result = Probe(transport, productId, address, inquiry); result != DRVERR_NODEVICE) return result;
  }
  for (uint32_t adapter = 0; adapter < adapters; ++adapter) {
    for (uint32_t target = 0; target < kTargetsPerAdapter; ++target) {
      const ScsiAddress candidate{adapter, target, address.unit};
      if (Probe(transport, productId, candidate, inquiry) != 0) continue;
      address = candidate;
      return 0;
    }
  }
  return DRVERR_NODEVICE;
}

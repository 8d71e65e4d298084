// Commands are spelt out byte by byte here, so that they share no table with the device that checks them.
#include "simulator/raw_scanner.h"

#include <algorithm>

#include "simulator/scanner/fields.h"

namespace sim {

// Builds SCSI requests by hand, runs them one at a time and reads back their outcome. Prepare
// fills in the address, the data buffer and the completion event; Run sends the request, waits,
// and keeps it in m_last, where LastSense finds the sense bytes. Read issues its command through
// In, and ReadInPieces repeats Read. The data is not copied here, so the caller's buffer must live
// until the command is done.
SRB_ExecSCSICmd RawScanner::Prepare(const Bytes& cdb, uint8_t direction, std::span<uint8_t> data) const {
  SRB_ExecSCSICmd request{};
  request.command = SC_EXEC_SCSI_CMD;
  request.adapter = address.adapter;
  request.target = address.target;
  request.unit = address.unit;
  request.flags = direction | SRB_EVENT_NOTIFY;
  request.postProcedure = m_completed.Get();
  request.buffer = data.data();
  request.bufferLength = data.size();
  request.senseLength = SENSE_LEN;
  request.cdbLength = cdb.size();
  std::ranges::copy(cdb, request.cdb);
  return request;
}

bool RawScanner::Run(const SRB_ExecSCSICmd& request) {
  // The request is kept in a member so that its status and sense bytes outlast the call. The next
  // Run overwrites them.
  m_last = request;
  Send(m_last);
  Wait();
  return m_last.status == SS_COMP;
}

bool RawScanner::Read(std::span<uint8_t> data) {
  const size_t size = data.size();
  // The length fills three bytes, highest first: 0x012345 is sent as 01, 23, 45. It must therefore
  // stay below 16 MB.
  return In({0x28, 0, 0, 0, 0, 0, uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size), 0}, data);
}

bool RawScanner::ReadInPieces(std::span<uint8_t> data, size_t piece) {
  // The last piece may be shorter: 100 bytes in pieces of 40 are read as 40, 40 and 20. A piece
  // must not be 0, or the loop would not advance.
  for (size_t done = 0; done < data.size(); done += piece) {
    if (!Read(data.subspan(done, std::min(piece, data.size() - done)))) return false;
  }
  return true;
}

Sense RawScanner::LastSense() const {
  const uint8_t* sense = m_last.sense;
  // Fixed-format sense data: the key is in the low half of byte 2, the additional code and its
  // qualifier are in bytes 12 and 13, and bit 0x20 marks an incorrect length.
  return {uint8_t(sense[2] & 0x0F), sense[12], sense[13], (sense[2] & 0x20) != 0};
}

Bytes RawScanner::WindowList(Model model, const RawWindow& window) {
  const std::pair<Field, int> fields[] = {
      {{6, 2}, 43},  // descriptor length
      {{10, 2}, window.dpi},
      {{12, 2}, window.dpi},
      {{14, 4}, window.area.left},
      {{18, 4}, window.area.top},
      {{22, 4}, window.area.width},
      {{26, 4}, window.area.height},
      {{31, 1}, 5},                         // the middle threshold
      {{33, 1}, window.bits == 1 ? 0 : 2},  // line art or grey
      {{34, 1}, window.bits},
      {{37, 1}, window.bits == 1 ? 0x80 : 0},       // 1 is white
      {{50, 1}, model == Model::Zel70 ? 0x80 : 0},  // vendor flags
  };
  // An 8-byte header and the 43 bytes of one descriptor. The offsets above count from the start of
  // the list, and bytes without a field stay 0.
  Bytes list(51);
  for (const auto& [field, value] : fields) field.Put(list, value);
  return list;
}

}  // namespace sim

#include "scsi/aspi_transport.h"

#include <algorithm>
#include <vector>

#include "errors/driver_error.h"
#include "errors/sense.h"

namespace {

constexpr char kAspiLibrary[] = "WNASPI32.DLL";

// A command that the device answers from what it knows, or a READ of at most 64 KB, which takes well under a second
// even on a slow bus once the lines are scanned.
constexpr DWORD kNormalTimeoutMs = 30'000;
// The feeder's status and mode before a page, and the self-test, wait on the mechanics: the lamp warms up, some 30
// seconds from cold, while the feeder ejects the last sheet and pulls the next. A minute is twice what that takes.
constexpr DWORD kLongTimeoutMs = 60'000;
constexpr DWORD kAbortTimeoutMs = 2'000;

// Anything longer is image data, which the device always fills in full.
constexpr size_t kLongestRecord = 255;

DWORD TimeLimitMs(const ScsiCommandBlock& command) {
  return command.timeout == ScsiCommandBlock::Timeout::Long ? kLongTimeoutMs : kNormalTimeoutMs;
}

int ResultOf(const SRB_ExecSCSICmd& srb) {
  switch (srb.status) {
    case SS_COMP:
      return 0;
    case SS_ERR:
      return DecodeSense(std::span(srb.sense).first<SENSE_LEN>());
    case SS_NO_DEVICE:
      return DRVERR_NODEVICE;
    case SS_INVALID_SRB:
      return DRVERR_BADREQUEST;
    case SS_ASPI_IS_BUSY:
      return DRVERR_ASPIBUSY;
    case SS_BUFFER_TOO_BIG:
      return DRVERR_BUFFERTOOBIG;
    default:
      return DRVERR_ASPISTATUS;
  }
}

}  // namespace

// Everything that ASPI may touch on behalf of one command.
struct AspiTransport::Request {
  void Prepare(const ScsiCommandBlock& command, const ScsiAddress& address);
  void NoteEndedAtOnce(uint8_t status);
  bool Wait(DWORD limitMs);
  bool IsPending() const { return srb.status == SS_PENDING; }

  SRB_ExecSCSICmd srb{};
  SRB_Abort abort{};
  std::vector<uint8_t> data;
  win::Event completed;
  bool signalOwed = false;  // a request that ended at once may still set the event afterwards
};

void AspiTransport::Request::Prepare(const ScsiCommandBlock& command, const ScsiAddress& address) {
  const size_t length = std::max(command.answer.size(), command.parameters.size());
  if (data.size() < length) data.resize(length);
  if (length <= kLongestRecord) std::fill_n(data.begin(), length, 0);
  std::ranges::copy(command.parameters, data.begin());

  srb = {};
  srb.command = SC_EXEC_SCSI_CMD;
  srb.adapter = address.adapter;
  srb.target = address.target;
  srb.unit = address.unit;
  srb.flags = command.direction == ScsiCommandBlock::Direction::In ? SRB_DIR_IN : SRB_DIR_OUT;
  srb.bufferLength = length;
  srb.buffer = length ? data.data() : nullptr;
  srb.senseLength = SENSE_LEN;
  srb.cdbLength = command.cdbLength;
  std::ranges::copy(command.cdb, srb.cdb);
  if (!command.poll) {
    srb.flags |= SRB_EVENT_NOTIFY;
    srb.postProcedure = completed.Get();
  }
}

void AspiTransport::Request::NoteEndedAtOnce(uint8_t status) {
  if (IsPending()) srb.status = status;
  if (srb.postProcedure && !completed.Wait(0)) signalOwed = true;
}

// False after a time-out.
bool AspiTransport::Request::Wait(DWORD limitMs) {
  if (!srb.postProcedure) {
    for (const win::Stopwatch watch; IsPending() && watch.ElapsedMs() <= limitMs;) Sleep(0);
    return !IsPending();
  }
  if (!completed.Wait(limitMs)) return false;
  return IsPending() && std::exchange(signalOwed, false) ? completed.Wait(limitMs) : true;
}

AspiTransport::AspiTransport() = default;
AspiTransport::~AspiTransport() = default;

int AspiTransport::Open() {
  const win::Guard guard(m_lock);
  Close();
  win::Library aspi = win::Library::Load(kAspiLibrary);
  const auto getSupportInfo = aspi.Find<GetAspiSupportInfoProc>("GetASPI32SupportInfo");
  const auto send = aspi.Find<SendAspiCommandProc>("SendASPI32Command");
  if (!getSupportInfo || !send) return DRVERR_NOASPI;

  const uint32_t info = getSupportInfo();
  if (HIBYTE(info) != SS_COMP) return DRVERR_SUPPORTINFO;
  if (LOBYTE(info) == 0) return DRVERR_NOADAPTER;
  m_aspi = std::move(aspi);
  m_send = send;
  m_adapterCount = LOBYTE(info);
  return 0;
}

void AspiTransport::Close() {
  const win::Guard guard(m_lock);
  m_adapterCount = 0;
  m_address = {};
  m_send = nullptr;
  m_aspi.Reset();
  m_request.reset();
}

uint32_t AspiTransport::AdapterCount() {
  const win::Guard guard(m_lock);
  return m_adapterCount;
}

void AspiTransport::SetAddress(const ScsiAddress& address) {
  const win::Guard guard(m_lock);
  m_address = address;
}

int AspiTransport::ExecuteScsiCommand(const ScsiCommandBlock& command) {
  const win::Guard guard(m_lock);
  const int error = Execute(command);
  return error ? SetDriverError(error) : 0;
}

int AspiTransport::Execute(const ScsiCommandBlock& command) {
  if (m_adapterCount == 0) return DRVERR_NOTCONNECTED;
  if (!m_request || !m_request->completed) m_request = std::make_unique<Request>();
  Request& request = *m_request;
  if (!request.completed) return DRVERR_NOEVENT;

  request.Prepare(command, m_address);
  bool inTime = true;
  if (const uint8_t status = m_send(&request.srb); status == SS_PENDING) {
    inTime = request.Wait(TimeLimitMs(command));
  } else {
    request.NoteEndedAtOnce(status);
  }
  if (!inTime || request.IsPending()) {
    TakeBackRequest();
    return inTime ? DRVERR_ASPISTATUS : DRVERR_TIMEOUT;
  }
  if (const int error = ResultOf(request.srb)) return error;
  std::copy_n(request.data.begin(), command.answer.size(), command.answer.begin());
  return 0;
}

void AspiTransport::TakeBackRequest() {
  Request& request = *m_request;
  request.abort = {};
  request.abort.command = SC_ABORT_SRB;
  request.abort.adapter = request.srb.adapter;
  request.abort.toAbort = &request.srb;
  m_send(&request.abort);
  if (request.Wait(kAbortTimeoutMs) && !request.IsPending()) return;

  // ASPI keeps the request, with its buffer and its event, and stays loaded to finish with it.
  static_cast<void>(m_request.release());
  win::Library::Retain(m_aspi.Get()).Release();
}

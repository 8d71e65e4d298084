#include "scsi/scanner_device.h"

#include "errors/driver_error.h"
#include "scsi/command_block.h"

// How long TEST UNIT READY is repeated.
struct ScannerDevice::Patience {
  DWORD limitMs;
  DWORD pauseMs = 0;
  bool outlastsTransportErrors = true;
};

namespace {

constexpr DWORD kStartUpMs = 10'000;
constexpr DWORD kReadyMs = 5'000;
constexpr DWORD kEjectMs = 101 * kReadyMs;
constexpr DWORD kReadyPauseMs = 100;

constexpr Modifiers kProductDataPage{.flags = 0x01, .page = 0xF0};
constexpr Modifiers kSelfTest{.flags = 0x04};
constexpr Modifiers kSingleWindow{.flags = 0x01};
constexpr Modifiers kLookUpTableData{.page = 0x03};

constexpr size_t kProductDataBytes = 74;
constexpr size_t kFeederStatusBytes = 18;
constexpr size_t kBufferStatusBytes = 28;

VitalProductData DecodeProductData(std::span<const uint8_t> page) {
  return {.baseXResolution = Field{5, 2}.In(page),
          .baseYResolution = Field{7, 2}.In(page),
          .maxWidth = Field{20, 4}.In(page),
          .maxLength = Field{24, 4}.In(page),
          .windowDescriptorLength = Field{38, 1}.In(page),
          .memoryBytes = Field{68, 4}.In(page)};
}

FeederStatus DecodeFeederStatus(std::span<const uint8_t> status) {
  const auto bit = [&](size_t byte, int number) { return (status[byte] >> number & 1) != 0; };
  return {.paperPresent = bit(0, 7),
          .nextPageNotReady = bit(3, 0),
          .jammed = bit(0, 5),
          .unusable = bit(0, 3),
          .deviceError = bit(0, 0)};
}

BufferStatus DecodeBufferStatus(std::span<const uint8_t> status) {
  return {.lineSize = Field{12, 4}.In(status), .lines = Field{16, 4}.In(status), .bytesLeft = Field{20, 4}.In(status)};
}

std::array<uint8_t, 2> EncodeFeederMode(const FeederMode& mode) {
  const int flags = static_cast<int>(mode.sides) << 5 | mode.continuous << 2 | mode.firstSideFirst << 1;
  return {static_cast<uint8_t>(flags), mode.paperCode};
}

}  // namespace

int ScannerDevice::Connect(const Model& model, ScsiAddress& address) {
  const win::Guard guard(m_lock);
  m_model = &model;
  m_address = address;
  const int error = Attach(std::nullopt);
  address = m_address;
  return error;
}

int ScannerDevice::Disconnect() {
  const win::Guard guard(m_lock);
  const int error = ReleaseUnit();
  m_reserved = false;
  m_transport.Close();
  return error;
}

int ScannerDevice::Reconnect() {
  const win::Guard guard(m_lock);
  if (const int error = Disconnect()) return error;
  return Attach(DRVERR_NOTREADY);
}

int ScannerDevice::Attach(std::optional<int> neverReadyError) {
  m_reserved = false;
  const int error = [&] {
    if (const int error = m_transport.Open()) return error;
    InquiryData inquiry;
    if (const int error = FindScanner(m_transport, m_model->productId, m_address, inquiry)) return error;
    m_inquiry = inquiry;
    if (const int error = TestUnitReady({kStartUpMs})) return neverReadyError.value_or(error);
    if (const int error = ReserveUnit()) return error;
    return ReadProductData();
  }();
  if (!error) return 0;
  Disconnect();
  return SetDriverError(error);
}

bool ScannerDevice::IsConnected() {
  const win::Guard guard(m_lock);
  return m_transport.AdapterCount() != 0;
}

std::optional<InquiryData> ScannerDevice::Inquiry() {
  const win::Guard guard(m_lock);
  return m_inquiry;
}

std::optional<VitalProductData> ScannerDevice::ProductData() {
  const win::Guard guard(m_lock);
  return m_productData;
}

int ScannerDevice::ReadProductData() {
  std::array<uint8_t, kProductDataBytes> page{};
  if (const int error = Execute(CommandIn(Opcode::Inquiry, page, kProductDataPage))) return error;
  const VitalProductData data = DecodeProductData(page);
  if (data.baseXResolution == 0 || data.baseYResolution == 0) return DRVERR_UNRECOVERABLE;
  m_productData = data;
  return 0;
}

int ScannerDevice::TestUnitReady(const Patience& patience) {
  for (const win::Stopwatch watch;; Sleep(patience.pauseMs)) {
    const int error = Execute(Command(Opcode::TestUnitReady));
    const bool hopeless = patience.outlastsTransportErrors ? error == DRVERR_NOTCONNECTED : IsTransportError(error);
    if (!error || hopeless || watch.ElapsedMs() > patience.limitMs) return error;
  }
}

bool ScannerDevice::IsOnline() { return TestUnitReady({kStartUpMs}) == 0; }

int ScannerDevice::WaitUntilReady() { return TestUnitReady({kReadyMs, kReadyPauseMs}); }

void ScannerDevice::WaitForEject() {
  TestUnitReady({.limitMs = kEjectMs, .pauseMs = kReadyPauseMs, .outlastsTransportErrors = false});
}

int ScannerDevice::SelfTest() {
  if (const int error = WaitUntilReady()) return error;
  BufferStatus ignored;
  ReadBufferStatus(ignored);
  return Execute(WithLongTimeout(Command(Opcode::SendDiagnostic, kSelfTest)));
}

int ScannerDevice::ReserveUnit() {
  const int error = Execute(Command(Opcode::ReserveUnit));
  m_reserved = !error;
  return error;
}

int ScannerDevice::ReleaseUnit() {
  const win::Guard guard(m_lock);
  if (!m_reserved) return 0;
  const int error = Execute(Command(Opcode::ReleaseUnit));
  m_reserved = error != 0;
  return error;
}

int ScannerDevice::ReadFeederStatus(FeederStatus& status) {
  std::array<uint8_t, kFeederStatusBytes> answer{};
  const int error = Execute(CommandIn(Opcode::VendorStatus, answer));
  status = DecodeFeederStatus(answer);
  return error;
}

int ScannerDevice::SetFeederMode(const FeederMode& mode) {
  std::array<uint8_t, kFeederStatusBytes> status{};
  if (const int error = Execute(WithLongTimeout(CommandIn(Opcode::VendorStatus, status)))) return error;
  return Execute(WithLongTimeout(CommandOut(Opcode::VendorFeederMode, EncodeFeederMode(mode))));
}

int ScannerDevice::SendLookUpTable(std::span<const uint8_t> table, uint8_t qualifier) {
  if (table.size() != std::tuple_size_v<LookUpTable>) return DRVERR_LUTLENGTH;
  if (qualifier != 0) return DRVERR_LUTQUALIFIER;
  return Execute(CommandOut(Opcode::Send, table, kLookUpTableData));
}

int ScannerDevice::SetWindow(const ScanWindow& window) {
  const auto product = ProductData();
  if (!product) return DRVERR_NOTCONNECTED;
  return Execute(CommandOut(Opcode::SetWindow, EncodeWindow(window, product->windowDescriptorLength)));
}

int ScannerDevice::ReadBitsPerPixel(uint32_t& bits) {
  std::array<uint8_t, kWindowListBytes> list{};
  const int error = Execute(CommandIn(Opcode::GetWindow, list, kSingleWindow));
  bits = BitsPerPixelIn(list);
  return error;
}

int ScannerDevice::Scan() { return Execute(CommandOut(Opcode::Scan, {})); }

int ScannerDevice::ReadBufferStatus(BufferStatus& status) {
  std::array<uint8_t, kBufferStatusBytes> answer{};
  const int error = Execute(CommandIn(Opcode::GetDataBufferStatus, answer));
  status = DecodeBufferStatus(answer);
  return error;
}

int ScannerDevice::Read(std::span<uint8_t> data) {
  return data.size() > kLongestTransfer ? DRVERR_LENGTH : Execute(CommandIn(Opcode::Read, data));
}

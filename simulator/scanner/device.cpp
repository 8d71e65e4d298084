// The command set. One table gives each command's form, so the handlers see only well-formed commands whose data
// buffer is as long as the command says.
#include "simulator/scanner/device.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "simulator/scanner/fields.h"

namespace sim {
namespace {

// A field of size 0 reads as 0, so a command with this length fits only an empty buffer.
constexpr Field kNoLength{};
constexpr Field kShortLength{4, 1};
constexpr Field kLongLength{6, 3};
constexpr size_t kPageByte = 2;  // of a CDB: the page code, or the data type
constexpr size_t kShortCdb = 6;
constexpr size_t kLongCdb = 10;

// Fills the buffer from the front of the answer, as a SCSI device does with an allocation length.
Sense Answer(std::span<const uint8_t> answer, Device::Data data) {
  // A short buffer cuts the answer, and a long one keeps its tail: 36 bytes of identity in a
  // buffer of 64 leave the last 28 as they were.
  std::copy_n(answer.begin(), std::min(answer.size(), data.size()), data.begin());
  return kGood;
}

constexpr uint8_t kScannerType = 0x06;
// An answer of 36 bytes therefore gives 31 as its length, and one of 74 gives 69.
constexpr size_t kInquiryHeaderSize = 5;  // not counted in the length that it gives

Sense AnswerIdentity(const ModelTraits& model, Device::Data data) {
  constexpr size_t kSize = 36, kVendorOffset = 8;
  constexpr uint8_t kScsi2 = 2;
  std::array<uint8_t, kSize> answer{kScannerType, 0, kScsi2, kScsi2, kSize - kInquiryHeaderSize};
  // Vendor, product and revision take 8 + 16 + 4 bytes and fill the 36 exactly from offset 8. A
  // productId longer than 16 characters would write past the array.
  std::ranges::copy(std::string("ORVANE  ") + model.productId + "1.00", answer.begin() + kVendorOffset);
  return Answer(answer, data);
}

constexpr uint8_t kProductDataPage = 0xF0;

Sense AnswerProductData(const ModelTraits& model, uint32_t memoryBytes, Device::Data data) {
  constexpr size_t kSize = 74;
  constexpr Field kBaseX{5, 2}, kBaseY{7, 2}, kMaxWidth{20, 4}, kMaxLength{24, 4};
  constexpr Field kDescriptorLength{38, 1}, kMemory{68, 4};
  std::array<uint8_t, kSize> answer{kScannerType, kProductDataPage, 0, 0, kSize - kInquiryHeaderSize};
  kBaseX.Put(answer, model.baseResolution);
  kBaseY.Put(answer, model.baseResolution);
  // In base units: 10200 at 600 to the inch is 17 inches.
  kMaxWidth.Put(answer, model.maxWidth);
  kMaxLength.Put(answer, model.maxLength);
  kDescriptorLength.Put(answer, kWindowDescriptorSize);
  kMemory.Put(answer, memoryBytes);
  return Answer(answer, data);
}

// Code 0 suits every model; any other is refused unless the model speaks the Zel70 dialect.
bool IsPaperCodeOf(const ModelTraits& model, uint8_t code) {
  constexpr uint8_t kCodes[] = {0x06, 0x28, 0x08, 0x2A, 0x0A, 0x18, 0x3A, 0x1A,
                                0x46, 0x58, 0x68, 0x48, 0x6A, 0x4A, 0xFF};
  return code == 0 || (model.zel70Dialect && std::ranges::count(kCodes, code) != 0);
}

}  // namespace

// One accepted form of a command. An op may have several, as Inquiry has, told apart by byte 1.
struct Device::Form {
  Op op;
  size_t cdbSize;
  Direction direction;
  Field length;
  Sense (Device::*handler)(Cdb, Data);
  uint8_t flags = 0;   // what byte 1 must be
  bool paged = false;  // byte 2 is the handler's to judge

  // Apart from the op, byte 1 and the length, every byte must be 0; a paged form also leaves byte
  // 2 open. So a Read with 3 in byte 2 is refused here, while a Send with it reaches its handler.
  // The size is compared first, so that byte 1 is there to be read.
  bool Fits(Cdb cdb) const {
    if (cdb.size() != cdbSize || cdb[1] != flags) return false;
    for (size_t i = paged ? kPageByte + 1 : kPageByte; i < cdb.size(); ++i) {
      const bool isLength = i >= length.offset && i < length.offset + length.size;
      if (!isLength && cdb[i] != 0) return false;
    }
    return true;
  }
};

constexpr uint8_t kVitalProductData = 0x01;
constexpr uint8_t kSingleWindow = 0x01;
constexpr uint8_t kSelfTest = 0x04;
constexpr uint8_t kPageFormat = 0x10;

// An op without a row is answered with kBadOperation. Rows of the same op must differ in size or
// flags, since the first that fits is the one that runs.
const Device::Form Device::kForms[] = {
    {Op::TestUnitReady, kShortCdb, Direction::None, kNoLength, &Device::TestUnitReady},
    {Op::RequestSense, kShortCdb, Direction::In, kShortLength, &Device::RequestSense},
    {Op::Inquiry, kShortCdb, Direction::In, kShortLength, &Device::Identify},
    {Op::Inquiry, kShortCdb, Direction::In, kShortLength, &Device::ProductData, kVitalProductData, true},
    {Op::ModeSelect, kShortCdb, Direction::Out, kShortLength, &Device::ModeSelect, kPageFormat},
    {Op::Reserve, kShortCdb, Direction::None, kNoLength, &Device::Reserve},
    {Op::Release, kShortCdb, Direction::None, kNoLength, &Device::Release},
    {Op::Scan, kShortCdb, Direction::None, kNoLength, &Device::Scan},
    {Op::SendDiagnostic, kShortCdb, Direction::None, kNoLength, &Device::SendDiagnostic, kSelfTest},
    {Op::SetWindow, kLongCdb, Direction::Out, kLongLength, &Device::SetWindow},
    {Op::GetWindow, kLongCdb, Direction::In, kLongLength, &Device::GetWindow, kSingleWindow},
    {Op::Read, kLongCdb, Direction::In, kLongLength, &Device::Read},
    {Op::Send, kLongCdb, Direction::Out, kLongLength, &Device::Send, 0, true},
    {Op::BufferStatus, kLongCdb, Direction::In, kLongLength, &Device::BufferStatus},
    {Op::VendorStatus, kShortCdb, Direction::In, kShortLength, &Device::VendorStatus},
    {Op::FeederMode, kShortCdb, Direction::Out, kShortLength, &Device::FeederMode},
    {Op::VendorPage, kShortCdb, Direction::In, kShortLength, &Device::VendorPage, 0, true},
};

// Each entry starts as its own index, so the table maps every value to itself until Send replaces
// it. LosePower brings this back.
Device::State::State() { std::iota(table.begin(), table.end(), 0); }

// Every result is kept, kGood included, so a good command wipes an earlier error. RequestSense
// still reports that error, because its handler reads lastSense before its own result is stored.
Sense Device::Execute(Cdb cdb, Direction direction, Data data) {
  return m_state.lastSense = Dispatch(cdb, direction, data);
}

// An unknown op leaves kBadOperation; a known one that no row accepts gives kBadCdbField. The CDB
// must hold at least one byte, which the bus ensures by refusing a length of 0.
Sense Device::Dispatch(Cdb cdb, Direction direction, Data data) {
  Sense refusal = kBadOperation;
  for (const Form& form : kForms) {
    if (form.op != Op(cdb[0])) continue;
    refusal = kBadCdbField;
    // A CDB that asks for 4096 bytes with a buffer of 4000 is refused. The direction matters only
    // when there is data, so a command of length 0 may carry any.
    if (form.Fits(cdb) && form.length.In(cdb) == data.size() && (data.empty() || direction == form.direction)) {
      return (this->*form.handler)(cdb, data);
    }
  }
  return refusal;
}

// A jam or an unusable feeder does not hinder the flatbed, so both count only while a feed mode is
// set. The jam is reported first if both hold.
Sense Device::FeederTrouble() const {
  if (!m_state.feedMode) return kGood;
  if (m_hardware.jammed) return kPaperJam;
  return m_hardware.feederUnusable ? kFeederUnusable : kGood;
}

Sense Device::ScanTrouble() const { return m_hardware.broken ? kHardwareError : FeederTrouble(); }

Sense Device::TestUnitReady(Cdb, Data) { return kGood; }

Sense Device::RequestSense(Cdb, Data data) {
  WriteSense(m_state.lastSense, data);
  return kGood;
}

Sense Device::Identify(Cdb, Data data) { return AnswerIdentity(Traits(), data); }

Sense Device::ProductData(Cdb cdb, Data data) {
  if (cdb[kPageByte] != kProductDataPage) return kBadCdbField;
  return AnswerProductData(Traits(), m_hardware.memoryBytes, data);
}

// Takes one exact list and stores nothing: the units must be the model's own, bytes 02h 58h at
// offset 8 for 600. The length is checked first so that a list of the wrong size gets its own
// sense.
Sense Device::ModeSelect(Cdb, Data data) {
  constexpr uint8_t kUnitsPage = 0x03, kPageLength = 6;
  constexpr Field kUnitsPerInch{8, 2};
  std::array<uint8_t, 12> accepted{0, 0, 0, 0, kUnitsPage, kPageLength};
  kUnitsPerInch.Put(accepted, Traits().baseResolution);
  if (data.size() != accepted.size()) return kBadParameterLength;
  return std::ranges::equal(data, accepted) ? kGood : kBadParameter;
}

Sense Device::Reserve(Cdb, Data) {
  m_state.reserved = true;
  return kGood;
}

Sense Device::Release(Cdb, Data) {
  m_state.reserved = false;
  return kGood;
}

// A window is set for the bed or the feeder, which the next D4h may change.
bool Device::SuitsSource(const Window& window) const {
  const Resolutions& resolutions = Source().resolutions;
  return resolutions.Has(window.xResolution) && resolutions.Has(window.yResolution);
}

// Feeding comes after every check because it takes a side off the stack: a scan refused earlier
// leaves the paper where it is. The window is not used up, so the next Scan takes it again.
Sense Device::Scan(Cdb, Data) {
  if (!m_state.window) return kBadSequence;
  // A 200-dpi window set for the Zel410's flatbed fails here once its ADF, which starts at 300,
  // has been chosen.
  if (!SuitsSource(*m_state.window)) return kBadParameter;
  // The rest of the previous page is given up even if trouble or lack of paper then stops this
  // scan.
  m_state.page.DiscardUnread();
  if (const Sense trouble = ScanTrouble(); trouble != kGood) return trouble;
  const auto side = m_state.feedMode ? m_hardware.feeder.Feed(*m_state.feedMode) : m_hardware.flatbed;
  // Only the feeder can come up empty; the flatbed has an original at all times.
  if (!side) return kNoPaper;
  m_state.page.Scan(*side, *m_state.window, m_state.table);
  return kGood;
}

Sense Device::SendDiagnostic(Cdb, Data) { return m_hardware.broken ? kHardwareError : kGood; }

// Both the parsed window and the raw list are kept, as GetWindow answers with the bytes as they
// came. Nothing is stored until all checks pass, so a refused list leaves the former window in
// force.
Sense Device::SetWindow(Cdb, Data data) {
  if (data.size() != kWindowListSize) return kBadParameterLength;
  const auto window = ParseWindow(data.first<kWindowListSize>(), Traits());
  if (!window || !SuitsSource(*window)) return kBadParameter;
  m_state.window = window;
  std::ranges::copy(data, m_state.windowList.begin());
  return kGood;
}

Sense Device::GetWindow(Cdb, Data data) { return m_state.window ? Answer(m_state.windowList, data) : kBadSequence; }

// Trouble is looked for again, so a jam or a hardware error that arises after Scan stops the
// reading of a page already scanned.
Sense Device::Read(Cdb, Data data) {
  if (!m_state.page.ScannedWindow()) return kBadSequence;
  if (const Sense trouble = ScanTrouble(); trouble != kGood) return trouble;
  return m_state.page.Read(data) ? kGood : kIncorrectLength;
}

// Scan hands the table to the page, so it has to be sent before the scan that it is meant for.
Sense Device::Send(Cdb cdb, Data data) {
  constexpr uint8_t kGreyTableType = 3;
  if (cdb[kPageByte] != kGreyTableType) return kBadCdbField;
  if (data.size() != m_state.table.size()) return kBadParameterLength;
  std::ranges::copy(data, m_state.table.begin());
  return kGood;
}

// Before any scan the answer is all zeros and still good, whereas Read gives kBadSequence.
Sense Device::BufferStatus(Cdb, Data data) {
  std::array<uint8_t, buffer_status::kSize> answer{};
  if (const Window* window = m_state.page.ScannedWindow()) {
    buffer_status::kLineSize.Put(answer, Traits().zel70Dialect ? window->Stride() : window->area.width);
    buffer_status::kLines.Put(answer, window->area.height);
    buffer_status::kBytesLeft.Put(answer, m_state.page.BytesLeft());
  }
  return Answer(answer, data);
}

// Reports every condition whatever the source, and does not fail because of them. A jam with paper
// loaded gives 80h | 20h = A0h in byte 0.
Sense Device::VendorStatus(Cdb, Data data) {
  constexpr uint8_t kPaper = 0x80, kJam = 0x20, kUnusable = 0x08, kError = 0x01, kPaperNotReady = 0x01;
  const bool paper = m_hardware.feeder.Sheets() > 0;
  const uint8_t conditions = (paper ? kPaper : 0) | (m_hardware.jammed ? kJam : 0) |
                             (m_hardware.feederUnusable ? kUnusable : 0) | (m_hardware.broken ? kError : 0);
  const std::array<uint8_t, 18> answer{conditions, m_state.modeByte, 0, paper ? uint8_t{0} : kPaperNotReady};
  return Answer(answer, data);
}

Sense Device::FeederMode(Cdb, Data data) {
  if (data.size() != 2) return kBadParameterLength;
  const uint8_t mode = data[0];
  // The outer optional is empty for a byte that is not valid, the inner one for the flatbed. Mode
  // 42h, for example, has 2 in its top three bits and bit 02h set: both sides, first side first.
  const auto decoded = DecodeModeByte(mode);
  if (!decoded || !IsPaperCodeOf(Traits(), data[1])) return kBadParameter;
  // A way of feeding that the fitted feeder lacks is a field that this device does not take.
  if (*decoded && !Traits().From(m_hardware.fitted).Offers(**decoded)) return kBadParameter;

  // Stored before the feeder is looked at, so the mode holds even when the answer is a jam or no
  // paper, and Scan can follow once that is put right. Only a refused parameter leaves the old
  // mode.
  m_state.modeByte = mode;
  m_state.feedMode = *decoded;
  if (!m_state.feedMode) return kGood;
  if (const Sense trouble = FeederTrouble(); trouble != kGood) return trouble;
  return m_hardware.feeder.CanFeed(*m_state.feedMode) ? kGood : kNoPaper;
}

// A listed page is answered with zeros for as many bytes as were asked for.
Sense Device::VendorPage(Cdb cdb, Data data) {
  constexpr uint8_t kPages[] = {0x01, 0x02, 0x3F};
  if (std::ranges::count(kPages, cdb[kPageByte]) == 0) return kBadCdbField;
  std::ranges::fill(data, 0);
  return kGood;
}

void WriteSense(Sense sense, std::span<uint8_t> buffer) {
  // The additional length counts what follows byte 7, so the whole is 8 + 6 = 14 bytes. The codes
  // are in bytes 12 and 13, and a buffer of 12 or fewer loses both.
  constexpr uint8_t kCurrentError = 0x70, kIncorrectLengthBit = 0x20, kAdditionalLength = 6;
  const uint8_t key = sense.key | (sense.incorrectLength ? kIncorrectLengthBit : 0);
  const uint8_t bytes[] = {kCurrentError, 0, key, 0, 0, 0, 0, kAdditionalLength, 0, 0, 0, 0, sense.asc, sense.ascq};
  Answer(bytes, buffer);
}

}  // namespace sim

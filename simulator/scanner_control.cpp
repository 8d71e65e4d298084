// The part of the control face that is built into the test or tool itself.
#include "simulator/scanner_control.h"

#include <stdexcept>

#include "simulator/scanner/fields.h"
#include "simulator/scanner/model.h"

namespace sim {

const char* ProductId(Model model) { return TraitsOf(model).productId; }

Feeding FeedingOf(Model model, FeederKind feeder) { return TraitsOf(model).From(feeder); }

bool HasDepth(Model model, int bits) { return TraitsOf(model).HasDepth(bits); }

// The sizes are captured by value because the fault outlives this call. A size that is not set
// leaves the device's true answer in place, and an answer too short to hold the fields is not
// touched.
Fault Fault::Lie(FalseSizes sizes) {
  const auto falsify = [sizes](std::span<uint8_t> answer) {
    if (answer.size() < buffer_status::kSize) return;
    if (sizes.lineSize) buffer_status::kLineSize.Put(answer, *sizes.lineSize);
    if (sizes.lines) buffer_status::kLines.Put(answer, *sizes.lines);
    if (sizes.bytesLeft) buffer_status::kBytesLeft.Put(answer, *sizes.bytesLeft);
  };
  return Tamper(falsify).At(Op::BufferStatus);
}

ScannerControl::ScannerControl(const char* library) : m_library(win::Library::Load(library)) {
  const auto getScanner = m_library.Find<Scanner*()>("GetSimulatedScanner");
  if (!getScanner) throw std::runtime_error(std::string("cannot load the simulated scanner from ") + library);
  m_scanner = getScanner();
  m_scanner->Reset();
}

// The library is a member and is freed after this body, so the scanner can still be called here.
ScannerControl::~ScannerControl() { m_scanner->Reset(); }

// Log() returns a copy, so filtering it leaves the scanner's own log whole.
std::vector<Command> ScannerControl::Commands(Op op) const {
  std::vector<Command> log = m_scanner->Log();
  std::erase_if(log, [op](const Command& command) { return command.op != op; });
  return log;
}

int ScannerControl::Count(Op op) const { return Commands(op).size(); }

std::vector<Command> ScannerControl::Malformed() const {
  std::vector<Command> log = m_scanner->Log();
  std::erase_if(log, [](const Command& command) { return !command.malformed; });
  return log;
}

std::vector<FeedMode> ScannerControl::FeedModes() const {
  std::vector<FeedMode> modes;
  for (const Command& command : Commands(Op::FeederMode)) {
    if (command.malformed || command.sent.empty()) continue;
    // The decoded value is nested in two optionals, and the byte counts only when both hold
    // something.
    if (const auto decoded = DecodeModeByte(command.sent[0]); decoded && *decoded) modes.push_back(**decoded);
  }
  return modes;
}

void ScannerControl::LoadPatterns(int count, PaperSize size, int dpi) const {
  // Each call puts one sheet behind those already there, so Pattern(1) is fed first. The back is
  // left at its default, which is blank.
  for (int page = 1; page <= count; ++page) m_scanner->LoadFeeder({{Original::Pattern(page, size, dpi)}});
}

}  // namespace sim

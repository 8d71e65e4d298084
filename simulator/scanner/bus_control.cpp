// The bus as tests and tools operate it.
#include "simulator/scanner/bus.h"

namespace sim {

// The fresh objects also drop the observer, the faults, the log and the loaded sheets, and bring
// back the default model, feeder and address, so a test has to set these again.
void Bus::Reset() {
  m_queue.Reset();
  const win::Guard guard(m_lock);
  m_setup = Setup();
  m_device = Device();
}

// The state goes with the old model because its window was parsed and checked by that model's
// traits. Fitted feeder, memory size and originals are hardware and stay.
void Bus::SetModel(Model model) {
  const win::Guard guard(m_lock);
  m_device.Outside().model = model;
  m_device.LosePower();
}

// The feed mode and the window stay set. If the feeder is the chosen source, the next Scan checks
// the window against the new one.
void Bus::SetFeeder(FeederKind feeder) {
  const win::Guard guard(m_lock);
  m_device.Outside().fitted = feeder;
}

void Bus::SetAddress(Address address) {
  const win::Guard guard(m_lock);
  m_setup.address = address;
  // The count grows so that the scanner's adapter exists: adapter 2 on a bus of 1 makes it 3. It
  // is not lowered again here.
  m_setup.adapters = std::max(m_setup.adapters, address.adapter + 1);
}

void Bus::SetAdapters(int count, AspiStatus supportStatus) {
  const win::Guard guard(m_lock);
  m_setup.adapters = count;
  m_setup.supportStatus = supportStatus;
}

void Bus::SetMemory(uint32_t bytes) {
  const win::Guard guard(m_lock);
  m_device.Outside().memoryBytes = bytes;
}

void Bus::PlaceOnFlatbed(const Original& original) {
  const win::Guard guard(m_lock);
  m_device.Outside().flatbed = original;
}

void Bus::LoadFeeder(const std::vector<Sheet>& sheets) {
  const win::Guard guard(m_lock);
  // New sheets go behind those already in the stack; call EmptyFeeder first to replace them.
  for (const Sheet& sheet : sheets) m_device.Outside().feeder.Add(sheet);
}

void Bus::EmptyFeeder() {
  const win::Guard guard(m_lock);
  m_device.Outside().feeder.Clear();
}

// A sheet with one side still to be fed counts as a whole sheet.
int Bus::SheetsInFeeder() {
  const win::Guard guard(m_lock);
  return m_device.Outside().feeder.Sheets();
}

void Bus::Inject(const Fault& fault) {
  const win::Guard guard(m_lock);
  m_setup.faults.push_back(fault);
}

int Bus::FaultsStruck() {
  const win::Guard guard(m_lock);
  return m_setup.faultsStruck;
}

// Requests already sent keep the fault they were given, and faultsStruck keeps its count. State
// lost by switching off does not come back, so the window must be set again.
void Bus::Repair() {
  const win::Guard guard(m_lock);
  m_setup.faults.clear();
  m_setup.switchedOn = true;
  Hardware& hardware = m_device.Outside();
  hardware.jammed = hardware.feederUnusable = hardware.broken = false;
  m_queue.ResumeHeld();
}

// Returns copies, because the records in the log are still written to when their requests run.
std::vector<Command> Bus::Log() {
  const win::Guard guard(m_lock);
  std::vector<Command> log;
  for (const auto& command : m_setup.log) log.push_back(*command);
  return log;
}

void Bus::ClearLog() {
  const win::Guard guard(m_lock);
  m_setup.log.clear();
}

void Bus::KeepLog(bool keep) {
  const win::Guard guard(m_lock);
  m_setup.keepLog = keep;
}

// A send under way on another thread may still call the former observer after this returns, so
// what that one captured must live on until such sends are done.
void Bus::Observe(std::function<void(const Command&)> observer) {
  const win::Guard guard(m_lock);
  m_setup.observer = std::move(observer);
}

bool Bus::IsReserved() {
  const win::Guard guard(m_lock);
  return m_device.IsReserved();
}

}  // namespace sim

// The shortest road to a page: bare ASPI requests, with no driver between. The simulator's tests use it to hold the
// device to its command set, and the benchmark to find the time below which no source can go.
#pragma once

#include <span>
#include <vector>

#include "aspi/aspi.h"
#include "simulator/scanner_control.h"
#include "win/sync.h"

namespace sim {

using Bytes = std::vector<uint8_t>;

struct RawWindow {
  int dpi = kDefaultDpi;
  Area area;  // as the device takes it: the corner in base units, the size in the model's own
  int bits = 8;
};

class RawScanner {
 public:
  // The request is not sent yet. Its data goes out or comes in as `direction` (SRB_DIR_...) says.
  SRB_ExecSCSICmd Prepare(const Bytes& cdb, uint8_t direction = SRB_DIR_IN, std::span<uint8_t> data = {}) const;
  uint32_t Send(SRB_Header& request) const { return m_send(&request); }
  void Wait() const { m_completed.Wait(); }

  // Each of these waits for its request, and tells whether it went well.
  bool In(const Bytes& cdb, std::span<uint8_t> data = {}) { return Run(Prepare(cdb, SRB_DIR_IN, data)); }
  bool Out(const Bytes& cdb, Bytes data) { return Run(Prepare(cdb, SRB_DIR_OUT, data)); }
  bool SetWindow(const Bytes& list) { return Out({0x24, 0, 0, 0, 0, 0, 0, 0, uint8_t(list.size()), 0}, list); }
  bool SetFeederMode(uint8_t mode, uint8_t paper = 0) { return Out({0xD4, 0, 0, 0, 2, 0}, {mode, paper}); }
  bool Scan() { return Out({0x1B, 0, 0, 0, 0, 0}, {}); }
  bool Read(std::span<uint8_t> data);
  bool ReadInPieces(std::span<uint8_t> data, size_t piece);

  AspiStatus LastStatus() const { return AspiStatus(m_last.status); }
  Sense LastSense() const;

  static Bytes WindowList(Model model, const RawWindow& window);

  Address address;

 private:
  bool Run(const SRB_ExecSCSICmd& request);

  win::Library m_library = win::Library::Load("WNASPI32.DLL");
  SendAspiCommandProc* m_send = m_library.Find<SendAspiCommandProc>("SendASPI32Command");
  win::Event m_completed;
  SRB_ExecSCSICmd m_last{};
};

}  // namespace sim

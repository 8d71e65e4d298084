// The scanner itself: it carries out one SCSI command at a time and knows nothing of ASPI, threads or injected
// faults. It is strict, because a mistake that it lets pass would be found by a real scanner instead.
#pragma once

#include <optional>
#include <span>

#include "simulator/scanner/feeder.h"
#include "simulator/scanner/page_memory.h"

namespace sim {

enum class Direction { None, In, Out };

// Everything that a person at the scanner can see or change.
struct Hardware {
  Model model = Model::Zel410;
  FeederKind fitted = FeederKind::Rdf;
  uint32_t memoryBytes = 64 << 20;
  Original flatbed = Original::Pattern(0);
  Feeder feeder;
  bool jammed = false;
  bool feederUnusable = false;
  bool broken = false;
};

class Device {
 public:
  using Cdb = std::span<const uint8_t>;
  using Data = std::span<uint8_t>;

  Sense Execute(Cdb cdb, Direction direction, Data data);

  Hardware& Outside() { return m_hardware; }
  bool IsReserved() const { return m_state.reserved; }
  void LoseRestOfPage() { m_state.page.DiscardUnread(); }
  void LosePower() { m_state = State(); }

 private:
  struct Form;
  static const Form kForms[];

  // What the commands have set up.
  struct State {
    State();

    bool reserved = false;
    Sense lastSense;
    std::optional<FeedMode> feedMode;  // absent for the flatbed
    uint8_t modeByte = 0;
    std::array<uint8_t, kWindowListSize> windowList{};
    std::optional<Window> window;
    GreyTable table;
    PageMemory page;
  };

  const ModelTraits& Traits() const { return TraitsOf(m_hardware.model); }
  // What scans next: the flatbed, or the fitted feeder once D4h has chosen it.
  const Feeding& Source() const { return Traits().From(m_state.feedMode ? m_hardware.fitted : FeederKind::None); }
  bool SuitsSource(const Window& window) const;
  Sense Dispatch(Cdb cdb, Direction direction, Data data);
  Sense FeederTrouble() const;
  Sense ScanTrouble() const;

  Sense TestUnitReady(Cdb, Data);
  Sense RequestSense(Cdb, Data data);
  Sense Identify(Cdb, Data data);
  Sense ProductData(Cdb cdb, Data data);
  Sense ModeSelect(Cdb, Data data);
  Sense Reserve(Cdb, Data);
  Sense Release(Cdb, Data);
  Sense Scan(Cdb, Data);
  Sense SendDiagnostic(Cdb, Data);
  Sense SetWindow(Cdb, Data data);
  Sense GetWindow(Cdb, Data data);
  Sense Read(Cdb, Data data);
  Sense Send(Cdb cdb, Data data);
  Sense BufferStatus(Cdb, Data data);
  Sense VendorStatus(Cdb, Data data);
  Sense FeederMode(Cdb, Data data);
  Sense VendorPage(Cdb cdb, Data data);

  Hardware m_hardware;
  State m_state;
};

// Fixed-format sense data, cut to the buffer.
void WriteSense(Sense sense, std::span<uint8_t> buffer);

}  // namespace sim

// The only way into the capability table.
//
// A client's read or change runs the row's procedure and raises events. The driver's own reads and changes are
// validated the same way, but run nothing and tell nobody.
#pragma once

#include <deque>
#include <optional>

#include "capabilities/drvcap_table.h"
#include "client.h"

class CapabilityEngine {
 public:
  // The procedures are run on `owner`.
  CapabilityEngine(Capabilities& owner, const Client& client) : m_owner(owner), m_client(client) {}

  void UseTable(std::vector<CapabilityEntry> table);
  bool HasTable() const { return !m_table.empty(); }
  std::span<unsigned long> Ids() { return m_ids; }
  const CapabilityEntry* Find(uint32_t id) const;

  int GetForClient(uint32_t id, int* kind, void** container);
  int GetValueForClient(uint32_t id, unsigned long* value);
  // For the frame, `value` is the address of a DrvCapFrame.
  int SetForClient(uint32_t id, uint32_t value);

  // 0 for the frame and for an unknown id.
  uint32_t Current(uint32_t id) const;
  uint32_t Default(uint32_t id) const;
  DrvCapFrame Frame() const;
  DrvScanInfo ScanInfo() const;

  int Set(uint32_t id, uint32_t value);
  void SetFrame(const DrvCapFrame& frame);

  // A list brings its own current value; a range takes over the old one, as far as it reaches.
  int ReplaceContainer(uint32_t id, Container container);

  // For what changes along with a client's change. The events follow the one for that change itself.
  void Queue(int event, uint32_t id);
  void ClearQueue();

  // Lets the frame tell the size of a page that was turned, until it is restored. Restoring twice does nothing.
  void SetBandFrame(uint32_t width, uint32_t lines);
  void RestoreBandFrame();

 private:
  struct Change {
    int event;
    uint32_t id;
  };

  CapabilityEntry* Row(uint32_t id);
  void FlushCapabilityNotifications();

  Capabilities& m_owner;
  const Client& m_client;
  std::vector<CapabilityEntry> m_table;
  std::vector<unsigned long> m_ids;
  std::deque<Change> m_changes;
  bool m_flushDue = false;
  std::optional<DrvCapFrame> m_frameBeforeBand;
};

inline const DrvCapFrame& FrameAt(uint32_t address) { return *reinterpret_cast<const DrvCapFrame*>(address); }

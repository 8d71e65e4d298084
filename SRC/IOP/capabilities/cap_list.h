// The entries of the store in the order that applications see, behind one lock.
//
// No entry is handed out: an operation finds its entry and runs under the lock, so an entry can be replaced
// while other threads use the list.
#pragma once

#include <memory>
#include <vector>

#include "capabilities/cap_entries.h"
#include "win/sync.h"

class IopCapList {
 public:
  // Runs an operation of the entry; IOP_CAP_NOTSUPPORTED when there is no entry.
  template <typename Operation, typename... Arguments>
  int Call(long cap, Operation operation, Arguments... arguments) {
    const win::Guard guard(m_lock);
    const auto entry = FindCapEntry(cap);
    return entry == m_entries.end() ? IOP_CAP_NOTSUPPORTED : std::invoke(operation, **entry, arguments...);
  }

  // The items of an enumeration's device or final range; none when it has none.
  std::vector<uint32_t> Items(long cap, int (IopCap::*range)(void*, long*));

  // All zero when there is no entry.
  S_IopSupportedCaps Describe(long cap);
  std::vector<S_IopSupportedCaps> DescribeAll();
  void SetCapKind(long cap, uint8_t kind);
  void SetCapFlags(long cap, uint8_t flags);

  bool HasChanged(long cap);
  void MarkChanged(long cap);

  // The driver's entries come last first, and all others stand before the last of those. An entry whose id is
  // in the list already takes the place of the old one.
  void AddFirst(std::unique_ptr<IopCap> entry);
  void Put(std::unique_ptr<IopCap> entry);
  void Remove(long cap);

 private:
  using Entries = std::vector<std::unique_ptr<IopCap>>;
  Entries::iterator FindCapEntry(long cap);

  win::Lock m_lock;
  Entries m_entries;
};

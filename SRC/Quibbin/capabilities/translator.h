// Turns an application's capability requests into calls of the manager's store, and the answers into containers.
// Every operation fails by throwing a TwError.
#pragma once

#include <vector>

#include "capabilities/capability_table.h"
#include "capabilities/containers.h"
#include "capabilities/conversion.h"
#include "store.h"

class TwCapTranslator {
 public:
  explicit TwCapTranslator(const Store& store);

  // For MSG_GET, MSG_GETCURRENT or MSG_GETDEFAULT.
  TW_UINT16 Get(TW_CAPABILITY& capability, TW_UINT16 message);
  // A value that does not fit is corrected and set all the same, even when that is reported as a failure.
  TW_UINT16 Set(const TW_CAPABILITY& capability);
  TW_UINT16 Reset(TW_CAPABILITY& capability);

  // The application has switched the feeder on, or asked for paper and been told that there is some.
  bool FeederUsed() const { return m_feederUsed; }

 private:
  // One capability, as TWAIN and as the manager know it.
  struct Entry {
    const CapabilityRow& row;
    S_IopSupportedCaps held;
    Conversion conversion;
  };

  Entry Find(TW_UINT16 id, Access needed) const;
  uint16_t StoredUnder(TW_UINT16 id) const;

  template <typename Value>
  Value Read(uint16_t id, TW_UINT16 message) const;
  TwItem ReadItem(const Entry& entry, TW_UINT16 message) const;
  TW_RANGE DescribeRange(const Entry& entry) const;
  IopRange RangeOf(const Entry& entry) const;

  Fit SetItem(const Entry& entry, const TwItem& item);
  Fit SetFrame(const Entry& entry, const TW_FRAME& frame);
  Fit SetEnumeration(const Entry& entry, TW_HANDLE container);
  Fit SetRange(const Entry& entry, TW_HANDLE container);
  void ApplySideEffects(TW_UINT16 id, uint32_t value);

  const Store& m_store;
  std::vector<S_IopSupportedCaps> m_supported;
  bool m_feederUsed = false;
};

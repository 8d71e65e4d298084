// The manager's capability store, with typed values in place of pointers.
#pragma once

#include <optional>
#include <vector>

#include "tarrock/iop_manager.h"

class Store {
 public:
  explicit Store(Iop_Manager& manager) : m_manager(manager) {}
  Iop_Manager& Manager() const { return m_manager; }

  // The id must be one that holds a Value: see CapId.
  template <typename Value = uint32_t>
  std::optional<Value> Read(CapOf<Value> cap) const {
    Value value{};
    return m_manager.GetCurrentCapabilitySetting(cap, &value) == 0 ? std::optional(value) : std::nullopt;
  }
  template <typename Value = uint32_t>
  std::optional<Value> ReadDefault(CapOf<Value> cap) const {
    Value value{};
    return m_manager.GetDefaultCapabilitySetting(cap, &value) == 0 ? std::optional(value) : std::nullopt;
  }

  // A capability that the store lacks is neither on nor off.
  bool Has(CapOf<uint32_t> cap) const { return Read(cap).has_value(); }
  bool IsOn(CapOf<uint32_t> cap) const { return Read(cap).value_or(0) != 0; }
  bool IsOff(CapOf<uint32_t> cap) const { return Read(cap) == 0u; }

  // The store refuses a capability that it lacks.
  bool Set(uint16_t cap, uint32_t value) const { return m_manager.SetCurrentCapability(cap, &value) == 0; }

  // What an application asks for is not the user's choice, and must not be there the next time he scans.
  template <typename Value>
  bool SetUnsaved(std::type_identity_t<CapOf<Value>> cap, const Value& value) const {
    m_manager.NotSaveRegistry(cap);
    return m_manager.SetCurrentCapability(cap, &value) == 0;
  }

  std::optional<IopRange> Range(uint16_t cap) const {
    IopRange range{};
    long count = 1;
    return m_manager.GetFinalCapabilityRange(cap, &range, &count) == 0 ? std::optional(range) : std::nullopt;
  }

  std::vector<uint32_t> List(uint16_t cap) const {
    long count = 0;
    m_manager.GetFinalCapabilityRange(cap, nullptr, &count);
    std::vector<uint32_t> values(count);
    values.resize(count && m_manager.GetFinalCapabilityRange(cap, values.data(), &count) == 0 ? count : 0);
    return values;
  }

  bool SetList(uint16_t cap, const std::vector<uint32_t>& values) const {
    long count = values.size();
    return m_manager.SetFinalCapabilityRange(cap, values.data(), &count) == 0;
  }

 private:
  Iop_Manager& m_manager;
};

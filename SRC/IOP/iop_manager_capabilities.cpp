// The capability operations, which are the store's. A manager that is not open has no capabilities.
#include "manager_parts.h"

// When closed this gives IOP_CAP_NOTSUPPORTED and leaves caps and count untouched. That code is
// positive, so a caller must compare with 0 before it reads either.
int Iop_Manager::GetSupportedCapabilities(S_IopSupportedCaps* caps, int* count) {
  return m_parts->AskStore(&CapabilityStore::GetSupportedCapabilities, caps, count);
}

int Iop_Manager::GetCurrentCapabilitySetting(long cap, void* value) {
  return m_parts->AskStore(&CapabilityStore::GetCurrentCapabilitySetting, cap, value);
}

int Iop_Manager::GetDefaultCapabilitySetting(long cap, void* value) {
  return m_parts->AskStore(&CapabilityStore::GetDefaultCapabilitySetting, cap, value);
}

int Iop_Manager::GetFinalCapabilityRange(long cap, void* values, long* count) {
  return m_parts->AskStore(&CapabilityStore::GetFinalCapabilityRange, cap, values, count);
}

// Private in the class: clients can ask only for the final range, while this one reads the store's
// device range.
int Iop_Manager::GetDeviceCapabilityRange(long cap, void* values, long* count) {
  return m_parts->AskStore(&CapabilityStore::GetDeviceCapabilityRange, cap, values, count);
}

int Iop_Manager::ResetCurrentCapability(long cap) {
  return m_parts->AskStore(&CapabilityStore::ResetCurrentCapability, cap);
}

int Iop_Manager::ResetCapabilityRange(long cap) {
  return m_parts->AskStore(&CapabilityStore::ResetCapabilityRange, cap);
}

// The pointer goes to the store as it came, without a type. It has to point to what the
// capability's kind calls for, such as an IopFrame for IOP_CON_FRAME.
int Iop_Manager::SetCurrentCapability(long cap, const void* value) {
  return m_parts->AskStore(&CapabilityStore::SetCurrentCapability, cap, value);
}

int Iop_Manager::SetFinalCapabilityRange(long cap, const void* values, long* count) {
  return m_parts->AskStore(&CapabilityStore::SetFinalCapabilityRange, cap, values, count);
}

int Iop_Manager::SetDefaultCapability(long cap, const void* value) {
  return m_parts->AskStore(&CapabilityStore::SetDefaultCapability, cap, value);
}

// Gives 1 or 0 and not a result code. A closed manager answers 0, because IOP_CAP_NOTSUPPORTED is
// not zero and would read as a change.
int Iop_Manager::HasCapChanged(long cap) { return m_parts->device && m_parts->device->caps.HasCapChanged(cap); }

void Iop_Manager::NotSaveRegistry(int cap) {
  if (m_parts->device) m_parts->device->caps.NotSaveRegistry(cap);
}

// The capability operations: reading, setting and resetting values and ranges.
#include "capabilities/capability_store.h"

#include <cstring>

namespace {

// These two only list other capabilities.
bool IsListOfIds(long cap) { return cap == CAP_SUPPORTEDCAPS || cap == XCAP_CAPABILITIES; }

bool IsPreviewEdit(long cap) {
  return cap == ICAP_ORIENTATION || cap == XCAP_MIRROR || cap == XCAP_FLIP || cap == XCAP_INVERT;
}

bool IsScanMode(long cap) { return cap == ICAP_PIXELTYPE || cap == XCAP_IMAGETYPE; }

// The driver may scan grey for our black and white, so an unchanged value in the store says nothing about the driver's.
bool MayDifferInDriver(long cap) { return cap == ICAP_PIXELTYPE || cap == ICAP_BITDEPTH; }

}  // namespace

// A value of an entry of any kind.
class CapabilityStore::Value {
 public:
  Value(IopCapList& caps, long cap, int (IopCap::*read)(void*)) : m_description(caps.Describe(cap)) {
    m_result = caps.Call(cap, read, const_cast<void*>(Data()));
  }

  // 0, or why the entry could not give it.
  int Result() const { return m_result; }
  const void* Data() const {
    return m_description.kind == IOP_CON_SUPPORTEDSIZES ? static_cast<const void*>(&m_paper) : m_plain.data();
  }
  bool IsWrittenThrough() const { return m_description.flags & DRVCAPF_WRITETHROUGH; }
  bool Equals(const void* other) const {
    if (m_description.kind == IOP_CON_FRAME) {
      return *static_cast<const IopFrame*>(Data()) == *static_cast<const IopFrame*>(other);
    }
    return std::memcmp(Data(), other, m_description.itemType == IOP_TYPE_REAL ? sizeof(double) : sizeof(uint32_t)) == 0;
  }

 private:
  S_IopSupportedCaps m_description;
  int m_result;
  IopPaperSize m_paper;
  alignas(IopFrame) IopLut m_plain{};
};

int CapabilityStore::GetSupportedCapabilities(S_IopSupportedCaps* caps, int* count) {
  const auto all = m_caps.DescribeAll();
  if (std::exchange(*count, all.size()) < std::ssize(all)) return IOP_E_BUFFERTOOSMALL;
  std::ranges::copy(all, caps);
  return 0;
}

int CapabilityStore::GetCapabilities(uint16_t* ids, long* count) {
  const auto all = m_caps.DescribeAll();
  if (std::exchange(*count, all.size()) < std::ssize(all)) return IOP_E_BUFFERTOOSMALL;
  std::ranges::transform(all, ids, &S_IopSupportedCaps::id);
  return 0;
}

int CapabilityStore::HasCapChanged(long cap) { return !IsListOfIds(cap) && m_caps.HasChanged(cap); }

int CapabilityStore::GetCurrentCapabilitySetting(long cap, void* value) {
  if (IsListOfIds(cap)) return IOP_CAP_NOTSUPPORTED;
  if (m_caps.Describe(cap).flags & DRVCAPF_REFRESH) {
    if (const auto driver = ReadDriverValue(m_scanner, cap)) {
      driver->IsFrame() ? Set(CapOf<IopFrame>::At(cap), FrameInMm(driver->As<DrvCapFrame>()))
                        : Set(CapOf<uint32_t>::At(cap), driver->Current());
    }
  }
  return m_caps.Call(cap, &IopCap::GetCurrent, value);
}

int CapabilityStore::GetDefaultCapabilitySetting(long cap, void* value) {
  return IsListOfIds(cap) ? IOP_CAP_NOTSUPPORTED : m_caps.Call(cap, &IopCap::GetDefault, value);
}

int CapabilityStore::GetDeviceCapabilityRange(long cap, void* values, long* count) {
  return IsListOfIds(cap) ? IOP_CAP_NOTSUPPORTED : m_caps.Call(cap, &IopCap::GetDeviceRange, values, count);
}

int CapabilityStore::GetFinalCapabilityRange(long cap, void* values, long* count) {
  if (cap != XCAP_CAPABILITIES) return m_caps.Call(cap, &IopCap::GetFinalRange, values, count);
  // A list that does not fit is the caller's to retry with the count given back, not the user's to be told of.
  return GetCapabilities(static_cast<uint16_t*>(values), count);
}

// An error that the user has seen counts as success for the caller.
int CapabilityStore::ShowAndAccept(int error) {
  m_host.ErrorMessage(error);
  return 0;
}

int CapabilityStore::WriteThrough(long cap, const void* value, const Value& old) {
  const int result = SynchronizeCapWithDriver(cap, value);
  if (result != 0 && old.Result() == 0) m_caps.Call(cap, &IopCap::SetCurrent, old.Data());
  return result;
}

int CapabilityStore::SetCurrent(long cap, const void* value, Rules rules) {
  if (IsListOfIds(cap)) return IOP_CAP_NOTSUPPORTED;
  const Value old(m_caps, cap, &IopCap::GetCurrent);
  if (old.IsWrittenThrough() && !MayDifferInDriver(cap) && (old.Result() != 0 || old.Equals(value))) {
    return old.Result();
  }

  m_caps.MarkChanged(cap);
  if (const int refusal = m_caps.Call(cap, &IopCap::SetCurrent, value)) return refusal;
  if (const int failure = WriteThrough(cap, value, old)) return failure;

  // Pixel type, depth and image type must agree before anyone hears of one of them.
  const bool ruleComesFirst = IsScanMode(cap) || cap == ICAP_BITDEPTH;
  if (rules == Rules::Run && ruleComesFirst) {
    if (const int failure = SynchronizeCaps(cap, value)) {
      if (IsError(failure)) return ShowAndAccept(failure);
      if (old.Result() == 0) SetCurrentCapabilityNoSyn(cap, old.Data());
      return failure;
    }
  }
  m_host.NotifyClients(IOPN_CURRENTCHANGED, cap);
  if (rules == Rules::Run && !ruleComesFirst) SynchronizeCaps(cap, nullptr);
  return 0;
}

int CapabilityStore::SetCurrentCapability(long cap, const void* value) { return SetCurrent(cap, value, Rules::Run); }

int CapabilityStore::SetCurrentCapabilityNoSyn(long cap, const void* value) {
  return SetCurrent(cap, value, Rules::Skip);
}

int CapabilityStore::ResetCurrentCapability(long cap) {
  if (IsListOfIds(cap) || IsPreviewEdit(cap)) return IOP_CAP_NOTSUPPORTED;
  if (cap == ICAP_BITDEPTH) return 0;
  const Value initial(m_caps, cap, &IopCap::GetDefault);
  if (initial.Result() != 0) return initial.Result();
  const Value old(m_caps, cap, &IopCap::GetCurrent);
  if (old.IsWrittenThrough() && (old.Result() != 0 || old.Equals(initial.Data()))) return old.Result();

  if (const int refusal = m_caps.Call(cap, &IopCap::ResetCurrent)) return refusal;
  if (const int failure = WriteThrough(cap, initial.Data(), old)) return failure;

  const int result = IsScanMode(cap) ? SynchronizeCaps(cap, initial.Data()) : 0;
  // As for a set: the user has been told, and the rule's own changes have told the clients what they changed.
  if (IsError(result)) return ShowAndAccept(result);
  if (result != 0) SetCurrentCapabilityNoSyn(cap, old.Data());
  m_host.NotifyClients(IOPN_CURRENTCHANGED, cap);
  if (!IsScanMode(cap)) SynchronizeCaps(cap, nullptr);
  return result;
}

int CapabilityStore::SetDefaultCapability(long cap, const void* value) {
  if (IsListOfIds(cap)) return IOP_CAP_NOTSUPPORTED;
  m_caps.MarkChanged(cap);
  const int result = m_caps.Call(cap, &IopCap::SetDefault, value);
  if (result == 0) m_host.NotifyClients(IOPN_DEFAULTCHANGED, cap);
  return result;
}

int CapabilityStore::SetFinalCapabilityRange(long cap, const void* values, long* count) {
  if (IsListOfIds(cap)) return IOP_CAP_NOTSUPPORTED;
  const auto previous = m_caps.Items(cap, &IopCap::GetFinalRange);
  if (IsScanMode(cap) && previous.empty()) return IOP_CAP_NOTSUPPORTED;
  if (const int refusal = m_caps.Call(cap, &IopCap::SetFinalRange, values, count ? *count : 0)) return refusal;
  m_caps.MarkChanged(cap);
  return FinishRangeChange(cap, previous);
}

int CapabilityStore::ResetCapabilityRange(long cap) {
  if (IsListOfIds(cap)) return IOP_CAP_NOTSUPPORTED;
  if (cap == ICAP_BITDEPTH) return 0;
  const auto previous = m_caps.Items(cap, &IopCap::GetFinalRange);
  if (const int refusal = m_caps.Call(cap, &IopCap::ResetRange)) return refusal;
  return FinishRangeChange(cap, previous);
}

int CapabilityStore::FinishRangeChange(long cap, const std::vector<uint32_t>& previous) {
  if (IsScanMode(cap)) {
    if (const int failure = SynchronizeScanModeArray(cap, m_caps.Items(cap, &IopCap::GetFinalRange))) {
      m_caps.Call(cap, &IopCap::SetFinalRange, previous.data(), std::ssize(previous));
      return failure;
    }
  }
  m_host.NotifyClients(IOPN_RANGECHANGED, cap);
  return 0;
}

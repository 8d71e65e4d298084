#include "capabilities/cap_entries.h"

#include <numeric>
#include <span>

#include "win/text.h"

namespace {

bool Holds(const IopFrame& outer, const IopFrame& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Holds(const IopRange& range, uint32_t value) { return value >= range.minimum && value <= range.maximum; }

bool Holds(const std::vector<uint32_t>& list, uint32_t value) { return std::ranges::find(list, value) != list.end(); }

bool Exceeds(const IopPaperSize& size, const IopPaperSize& other) {
  return size.width > other.width || size.height > other.height;
}

// The last size that is wider or taller than the choice before it.
IopPaperSize Largest(const std::vector<IopPaperSize>& sizes) {
  IopPaperSize largest;
  for (const IopPaperSize& size : sizes) {
    if (Exceeds(size, largest)) largest = size;
  }
  return largest;
}

template <typename T>
std::span<const T> ListAt(const void* in, long count) {
  return {static_cast<const T*>(in), static_cast<size_t>(std::max(count, 0L))};
}

}  // namespace

int IopCapFrame::SetCurrent(const void* in) {
  return m_enabled ? Assign(m_current, As<IopFrame>(in)) : IOP_CAP_DISABLED;
}

int IopCapFrame::SetFinalRange(const void* in, long) {
  return Holds(m_device, As<IopFrame>(in)) ? Assign(m_final, As<IopFrame>(in)) : IOP_CAP_OUTOFRANGE;
}

int IopCapFrame::SetDeviceRange(const void* in, long) {
  m_final = As<IopFrame>(in);
  return IOP_E_NOTIMPLEMENTED;
}

int IopCapFrame::SetDefault(const void* in) {
  return Holds(m_final, As<IopFrame>(in)) ? Assign(m_default, As<IopFrame>(in)) : IOP_CAP_OUTOFRANGE;
}

int IopCapRange::SetCurrent(const void* in) {
  if (!m_enabled) return IOP_CAP_DISABLED;
  if (!HasValues()) return IOP_CAP_NOTSUPPORTED;
  const uint32_t value = As<uint32_t>(in);
  if (!Holds(m_final, value) || (value - m_final.minimum) % m_final.step != 0) return IOP_CAP_OUTOFRANGE;
  return Assign(m_current, value);
}

int IopCapRange::SetFinalRange(const void* in, long) {
  if (m_device.step == 0) return IOP_CAP_NOTSUPPORTED;
  const IopRange& range = As<IopRange>(in);
  const bool inside =
      Holds(m_device, range.minimum) && Holds(m_device, range.maximum) && range.minimum <= range.maximum;
  const bool inStep =
      range.step != 0 && range.step % m_device.step == 0 && (range.maximum - range.minimum) % range.step == 0;
  return inside && inStep ? Assign(m_final, range) : IOP_CAP_OUTOFRANGE;
}

int IopCapRange::SetDefault(const void* in) {
  return Holds(m_final, As<uint32_t>(in)) ? Assign(m_default, As<uint32_t>(in)) : IOP_CAP_OUTOFRANGE;
}

int IopCapEnum::Choose(uint32_t& target, const void* in) {
  if (!HasValues()) return IOP_CAP_NOTSUPPORTED;
  return Holds(m_final, As<uint32_t>(in)) ? Assign(target, As<uint32_t>(in)) : IOP_CAP_OUTOFRANGE;
}

int IopCapEnum::SetCurrent(const void* in) {
  return HasValues() && !m_enabled ? IOP_CAP_DISABLED : Choose(m_current, in);
}

int IopCapEnum::SetDefault(const void* in) { return Choose(m_default, in); }

int IopCapEnum::SetFinalRange(const void* in, long count) {
  std::vector<uint32_t> list;
  for (const uint32_t value : ListAt<uint32_t>(in, count)) {
    if (!Holds(m_device, value)) return IOP_CAP_OUTOFRANGE;
    if (!Holds(list, value)) list.push_back(value);
  }
  return Assign(m_final, list);
}

int IopCapEnum::SetDeviceRange(const void* in, long count) {
  const auto list = ListAt<uint32_t>(in, count);
  m_device.assign(list.begin(), list.end());
  return Assign(m_final, m_device);
}

int IopCapLut::SetDeviceRange(const void* in, long count) {
  std::ranges::copy(ListAt<uint8_t>(in, std::min<long>(count, m_current.size())), m_current.begin());
  return 0;
}

IopLut IopCapLut::Identity() {
  IopLut table;
  std::iota(table.begin(), table.end(), 0);
  return table;
}

IopCapPaperSizes::IopCapPaperSizes(const S_IopSupportedCaps& description, const std::vector<IopPaperSize>& sizes,
                                   const IopPaperSize& chosen)
    : IopValueCap(description, chosen, chosen), m_device(sizes), m_final(sizes), m_limit(Largest(sizes)) {}

int IopCapPaperSizes::GetFinalRange(void* out, long* count) {
  return HasValues() && *count < std::ssize(m_final) ? IOP_E_BUFFERTOOSMALL : GiveList(out, count, m_final);
}

int IopCapPaperSizes::SetFinalRange(const void* in, long count) {
  m_final.clear();
  for (const IopPaperSize& size : ListAt<IopPaperSize>(in, count)) {
    if (Exceeds(size, m_limit)) return IOP_CAP_OUTOFRANGE;
    m_final.push_back(size);
  }
  if (const IopPaperSize largest = Largest(m_final); Exceeds(m_default, largest)) m_default = largest;
  return 0;
}

IopPaperSize IopCapPaperSizes::Named(const void* in) const {
  IopPaperSize size = As<IopPaperSize>(in);
  if (std::ranges::find(m_final, size.id, &IopPaperSize::id) == m_final.end()) win::CopyText(size.name, "Custom");
  return size;
}

// The entries of the capability store, one class for each kind.
//
// An entry keeps its current value and default inside its final range, and that inside its device range.
// It knows nothing of the driver, of clients or of other capabilities.
#pragma once

#include <algorithm>
#include <vector>

#include "tarrock/iop_paper_size.h"
#include "tarrock/iop_results.h"
#include "tarrock/iop_types.h"

class IopCap {
 public:
  explicit IopCap(const S_IopSupportedCaps& description) : description(description) {}
  virtual ~IopCap() = default;

  virtual int ResetCurrent() = 0;
  virtual int ResetRange() = 0;
  virtual int GetCurrent(void* out) = 0;
  virtual int GetDefault(void* out) = 0;
  virtual int GetDeviceRange(void* out, long* count) = 0;
  virtual int GetFinalRange(void* out, long* count) = 0;
  virtual int SetCurrent(const void* in) = 0;
  virtual int SetFinalRange(const void* in, long count) = 0;
  virtual int SetDeviceRange(const void* in, long count) = 0;
  virtual int SetDefault(const void* in) = 0;

  int SetEnabled(int enabled) {
    m_enabled = enabled;
    return 0;
  }

  S_IopSupportedCaps description;
  bool changed = false;

 protected:
  template <typename T>
  static const T& As(const void* in) {
    return *static_cast<const T*>(in);
  }
  template <typename T>
  static int Assign(T& target, const T& value) {
    target = value;
    return 0;
  }
  template <typename T>
  static int Give(void* out, const T& value, bool supported = true) {
    return supported ? Assign(*static_cast<T*>(out), value) : IOP_CAP_NOTSUPPORTED;
  }
  template <typename T>
  static int GiveList(void* out, long* count, const std::vector<T>& list) {
    if (list.empty()) return IOP_CAP_NOTSUPPORTED;
    const bool fits = *count >= std::ssize(list);
    if (fits) std::ranges::copy(list, static_cast<T*>(out));
    *count = list.size();
    return fits ? 0 : IOP_E_BUFFERTOOSMALL;
  }

  bool m_enabled = true;
};

// The current value and the default of any kind. An entry with nothing in its final range has neither.
template <typename T>
class IopValueCap : public IopCap {
 public:
  IopValueCap(const S_IopSupportedCaps& description, const T& current, const T& defaultValue)
      : IopCap(description), m_current(current), m_default(defaultValue) {}

  int ResetCurrent() override { return Give(&m_current, m_default, HasValues()); }
  int GetCurrent(void* out) override { return Give(out, m_current, HasValues()); }
  int GetDefault(void* out) override { return Give(out, m_default, HasValues()); }

 protected:
  virtual bool HasValues() const { return true; }

  T m_current;
  T m_default;
};

// A single allowed value, which does not bind the current one. Zero stands for none.
template <typename T>
class IopCapSingle : public IopValueCap<T> {
 public:
  struct Values {
    T device;
    T deviceSet;
    T allowed;
    T current;
    T defaultValue;
  };
  IopCapSingle(const S_IopSupportedCaps& description, const Values& values)
      : IopValueCap<T>(description, values.current, values.defaultValue),
        m_device(values.device),
        m_deviceSet(values.deviceSet),
        m_final(values.allowed) {}

  int ResetRange() override { return m_final == 0 ? 0 : IopCap::Assign(m_final, m_deviceSet); }
  int GetDeviceRange(void* out, long*) override { return IopCap::Give(out, m_device, m_device != 0); }
  int GetFinalRange(void* out, long*) override { return IopCap::Give(out, m_final, m_final != 0); }
  int SetCurrent(const void* in) override { return IopCap::Assign(this->m_current, IopCap::As<T>(in)); }
  int SetFinalRange(const void*, long) override { return IOP_CAP_NOTSUPPORTED; }
  int SetDeviceRange(const void* in, long) override { return IopCap::Assign(m_final, m_deviceSet = IopCap::As<T>(in)); }
  int SetDefault(const void* in) override {
    return IopCap::As<T>(in) == m_final ? IopCap::Assign(this->m_default, m_final) : IOP_CAP_OUTOFRANGE;
  }

 private:
  T m_device;
  T m_deviceSet;
  T m_final;
};
using IopCapOneValue = IopCapSingle<uint32_t>;
using IopCapOneValueReal = IopCapSingle<double>;

class IopCapFrame : public IopValueCap<IopFrame> {
 public:
  IopCapFrame(const S_IopSupportedCaps& description, const IopFrame& frame)
      : IopValueCap(description, frame, frame), m_device(frame), m_final(frame) {}

  int ResetRange() override { return Give(&m_final, m_device, HasValues()); }
  int GetDeviceRange(void* out, long*) override { return Give(out, m_device, m_device != IopFrame{}); }
  int GetFinalRange(void* out, long*) override { return Give(out, m_final, HasValues()); }
  int SetCurrent(const void* in) override;
  int SetFinalRange(const void* in, long count) override;
  int SetDeviceRange(const void* in, long count) override;
  int SetDefault(const void* in) override;

 private:
  bool HasValues() const override { return m_final != IopFrame{}; }

  IopFrame m_device;
  IopFrame m_final;
};

class IopCapRange : public IopValueCap<uint32_t> {
 public:
  IopCapRange(const S_IopSupportedCaps& description, const IopRange& range, uint32_t current, uint32_t defaultValue)
      : IopValueCap(description, current, defaultValue), m_device(range), m_final(range) {}

  int ResetRange() override { return Give(&m_final, m_device, m_device.step != 0); }
  int GetDeviceRange(void* out, long*) override { return Give(out, m_device, m_device.step != 0); }
  int GetFinalRange(void* out, long*) override { return Give(out, m_final, HasValues()); }
  int SetCurrent(const void* in) override;
  int SetFinalRange(const void* in, long count) override;
  int SetDeviceRange(const void* in, long) override { return Assign(m_final, m_device = As<IopRange>(in)); }
  int SetDefault(const void* in) override;

 private:
  bool HasValues() const override { return m_final.step != 0; }

  IopRange m_device;
  IopRange m_final;
};

// Enumerations and arrays.
class IopCapEnum : public IopValueCap<uint32_t> {
 public:
  IopCapEnum(const S_IopSupportedCaps& description, const std::vector<uint32_t>& list, uint32_t current,
             uint32_t defaultValue)
      : IopValueCap(description, current, defaultValue), m_device(list), m_final(list) {}

  int ResetRange() override { return Give(&m_final, m_device, !m_device.empty()); }
  int GetDeviceRange(void* out, long* count) override { return GiveList(out, count, m_device); }
  int GetFinalRange(void* out, long* count) override { return GiveList(out, count, m_final); }
  int SetCurrent(const void* in) override;
  int SetFinalRange(const void* in, long count) override;
  int SetDeviceRange(const void* in, long count) override;
  int SetDefault(const void* in) override;

 private:
  bool HasValues() const override { return !m_final.empty(); }
  int Choose(uint32_t& target, const void* in);

  std::vector<uint32_t> m_device;
  std::vector<uint32_t> m_final;
};

class IopCapLut : public IopValueCap<IopLut> {
 public:
  explicit IopCapLut(const S_IopSupportedCaps& description, const IopLut& table = Identity())
      : IopValueCap(description, table, table) {}

  int ResetRange() override { return IOP_CAP_NOTSUPPORTED; }
  int GetDeviceRange(void*, long*) override { return IOP_CAP_NOTSUPPORTED; }
  int GetFinalRange(void*, long*) override { return IOP_CAP_NOTSUPPORTED; }
  int SetCurrent(const void* in) override { return Assign(m_current, As<IopLut>(in)); }
  int SetFinalRange(const void*, long) override { return IOP_CAP_NOTSUPPORTED; }
  int SetDeviceRange(const void* in, long count) override;
  int SetDefault(const void* in) override { return Assign(m_default, As<IopLut>(in)); }

  static IopLut Identity();
};

class IopCapPaperSizes : public IopValueCap<IopPaperSize> {
 public:
  IopCapPaperSizes(const S_IopSupportedCaps& description, const std::vector<IopPaperSize>& sizes,
                   const IopPaperSize& chosen);

  int ResetRange() override { return Assign(m_final, m_device); }
  int GetDeviceRange(void* out, long* count) override { return GiveList(out, count, m_device); }
  int GetFinalRange(void* out, long* count) override;
  int SetCurrent(const void* in) override { return Assign(m_current, Named(in)); }
  int SetFinalRange(const void* in, long count) override;
  int SetDeviceRange(const void*, long) override { return IOP_E_NOTIMPLEMENTED; }
  int SetDefault(const void* in) override { return Assign(m_default, Named(in)); }

 private:
  bool HasValues() const override { return !m_final.empty(); }
  IopPaperSize Named(const void* in) const;

  std::vector<IopPaperSize> m_device;
  std::vector<IopPaperSize> m_final;
  IopPaperSize m_limit;
};

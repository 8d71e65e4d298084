// Keeps the store and the driver in step, in both directions.
//
// The driver announces every change, also those that we made. So each side marks the capability for the time of
// its call, and the other side drops the change that it finds marked.
#include "capabilities/capability_store.h"

namespace {

// The values that the driver keeps, and that a change which is not the user's must not overwrite: all but two.
// Continuous scan is set anew at every start, so no change of it outlives the session. Spooling is set only in the
// driver's own settings, which no application reaches, and is the user's choice whenever it changes.
constexpr bool IsSavedParameterRow(const CapabilitySchema& row) {
  return IsRemembered(row) && row.id != XCAP_CONTINUOUSSCAN && row.id != XCAP_SPOOLING;
}

// Else an application's choice would become the user's.
constexpr bool LeavesOutNothingThatApplicationsSet() {
  return std::ranges::none_of(capability_schema::kRows, [](const CapabilitySchema& row) {
    return IsRemembered(row) && row.access == CapAccess::All && !IsSavedParameterRow(row);
  });
}
static_assert(LeavesOutNothingThatApplicationsSet(), "a saved value that applications may set is left out");

using Marker = std::atomic<unsigned long>;

bool Exchange(Marker& marker, unsigned long from, unsigned long to) { return marker.compare_exchange_strong(from, to); }

bool Consume(Marker& marker, unsigned long cap) { return cap != 0 && Exchange(marker, cap, 0); }

// Takes the first free marker. One that stayed set because no echo came would swallow a later, real change.
class Mark {
 public:
  Mark(unsigned long cap, std::initializer_list<Marker*> markers) : m_cap(cap) {
    for (Marker* marker : markers) {
      if (!m_marker && Exchange(*marker, 0, cap)) m_marker = marker;
    }
  }
  Mark(const Mark&) = delete;
  Mark& operator=(const Mark&) = delete;
  ~Mark() {
    if (m_marker) Consume(*m_marker, m_cap);
  }

 private:
  unsigned long m_cap;
  Marker* m_marker = nullptr;
};

bool IsPhysicalSize(long cap) { return cap == ICAP_PHYSICALWIDTH || cap == ICAP_PHYSICALHEIGHT; }

DrvCapFrame FrameInPixels(const IopFrame& frame, uint32_t xDpi, uint32_t yDpi) {
  const uint32_t left = MmToPixels(frame.left, xDpi);
  const uint32_t top = MmToPixels(frame.top, yDpi);
  return {left, top, std::max(MmToPixels(frame.right, xDpi), left) - left,
          std::max(MmToPixels(frame.bottom, yDpi), top) - top};
}

}  // namespace

bool CapabilityStore::IsSavedParameter(int cap) {
  const CapabilitySchema* row = FindSchema(cap);
  return row && IsSavedParameterRow(*row);
}

void CapabilityStore::NotSaveRegistry(int cap) {
  if (!IsSavedParameter(cap)) return;
  TellDriver(m_scanner, DRVCTL_SETSAVESETTINGS, 0);
  TellDriver(m_scanner, DRVCTL_SETFRAMEUPDATE, 1);
}

double CapabilityStore::PhysicalSizeInMm(long cap, uint32_t pixels) {
  return PixelsToMm(pixels, cap == ICAP_PHYSICALWIDTH ? Get(ICAP_XNATIVERESOLUTION) : Get(ICAP_YNATIVERESOLUTION));
}

IopFrame CapabilityStore::FrameInMm(const DrvCapFrame& frame) {
  const uint32_t xDpi = Get(ICAP_XRESOLUTION);
  const uint32_t yDpi = Get(ICAP_YRESOLUTION);
  return {PixelsToMm(frame.left, xDpi), PixelsToMm(frame.top, yDpi), PixelsToMm(frame.left + frame.width, xDpi),
          PixelsToMm(frame.top + frame.height, yDpi)};
}

int CapabilityStore::WriteToDriver(long cap, unsigned long value) {
  const Mark echo(cap, {&m_ignoreScanEvent, &m_ignoreSyncScanEvent});
  // At another resolution the frame is the same area. Taking the driver's truncated pixels back would shrink it.
  std::optional<Mark> frameEcho;
  if (cap == ICAP_XRESOLUTION || cap == ICAP_YRESOLUTION) {
    frameEcho.emplace(ICAP_FRAMES, std::initializer_list<Marker*>{&m_ignoreScanEvent, &m_ignoreSyncScanEvent});
  }
  return m_scanner.SetCapability(cap, value);
}

int CapabilityStore::SynchronizeCapWithDriver(long cap, const void* value) {
  if (Consume(m_isCallbackFromLLD, cap) || IsPhysicalSize(cap)) return 0;
  if (!(m_caps.Describe(cap).flags & DRVCAPF_WRITETHROUGH)) return 0;
  const auto driver = ReadDriverValue(m_scanner, cap);
  if (!driver) return 0;

  int result = 0;
  if (driver->IsFrame()) {
    const DrvCapFrame frame =
        FrameInPixels(*static_cast<const IopFrame*>(value), Get(ICAP_XRESOLUTION), Get(ICAP_YRESOLUTION));
    if (frame != driver->As<DrvCapFrame>()) result = WriteToDriver(cap, reinterpret_cast<unsigned long>(&frame));
  } else if (const uint32_t number = *static_cast<const uint32_t*>(value); number != driver->Current()) {
    result = WriteToDriver(cap, number);
  }
  return IsError(result) ? ShowAndAccept(IOP_E_SETUP) : result;
}

int CapabilityStore::OnDriverEvent(int event, unsigned long cap) {
  if (Consume(m_ignoreScanEvent, cap) || Consume(m_ignoreSyncScanEvent, cap)) return 0;
  if (event != SCANEVENT_VALUECHANGED && event != SCANEVENT_CONTAINERCHANGED) return 0;
  const auto driver = ReadDriverValue(m_scanner, cap);
  if (!driver) return 0;
  event == SCANEVENT_VALUECHANGED ? TakeDriverValue(cap, *driver) : ChangeCapability(cap, *driver);
  return 0;
}

void CapabilityStore::TakeDriverValue(long cap, const DriverValue& driver) {
  const auto take = [&]<typename T>(const T& value) {
    const Mark fromDriver(cap, {&m_isCallbackFromLLD});
    const auto id = CapOf<T>::At(cap);
    if (Find<T>(id) != value) Set(id, value);
  };
  if (driver.IsFrame()) {
    if (cap == ICAP_FRAMES) take(FrameInMm(driver.As<DrvCapFrame>()));
  } else if (IsPhysicalSize(cap)) {
    take(PhysicalSizeInMm(cap, driver.Current()));
  } else {
    take(driver.Current());
  }
}

// Single values and ranges keep the store's current value, as far as it fits.
void CapabilityStore::ChangeCapability(long cap, const DriverValue& driver) {
  if (cap == ICAP_FRAMES) return;
  auto entry = MakeDriverEntry(cap, m_caps.Describe(cap).flags, driver);
  if (driver.container == DRVCAP_RANGE) {
    const auto& range = driver.As<DrvCapRange>();
    const uint32_t current = std::clamp(Find(CapOf<uint32_t>::At(cap)).value_or(range.current), range.min, range.max);
    entry->SetCurrent(&current);
  } else if (driver.container == DRVCAP_ONEVALUE) {
    double current = 0;
    if (m_caps.Call(cap, &IopCap::GetCurrent, &current) == 0) entry->SetCurrent(&current);
  }
  m_caps.Put(std::move(entry));
  m_host.NotifyClients(IOPN_RANGECHANGED, cap);
}

std::unique_ptr<IopCap> CapabilityStore::MakeDriverEntry(long cap, uint8_t flags, const DriverValue& driver) {
  const auto units = static_cast<uint8_t>(m_scanner.GetCapabilityUnits(cap));
  const auto describe = [&](uint8_t kind, uint8_t itemType, uint8_t unit) {
    return S_IopSupportedCaps{static_cast<uint32_t>(cap), kind, itemType, unit, flags};
  };
  switch (driver.container) {
    case DRVCAP_FRAME: {
      const auto& pixels = driver.As<DrvCapFrame>();
      if (cap == ICAP_FRAMES) {
        return std::make_unique<IopCapFrame>(describe(IOP_CON_FRAME, IOP_TYPE_REAL, IOP_UNITS_MM), FrameInMm(pixels));
      }
      const double left = pixels.left;
      const double top = pixels.top;
      return std::make_unique<IopCapFrame>(describe(IOP_CON_FRAME, IOP_TYPE_REAL, units),
                                           IopFrame{left, top, left + pixels.width, top + pixels.height});
    }
    case DRVCAP_RANGE: {
      const auto& range = driver.As<DrvCapRange>();
      return std::make_unique<IopCapRange>(describe(IOP_CON_RANGE, IOP_TYPE_UINT32, units),
                                           IopRange{range.max, range.min, range.step}, range.current,
                                           range.defaultValue);
    }
    case DRVCAP_ENUM: {
      const auto& list = driver.As<DrvCapEnum>();
      return std::make_unique<IopCapEnum>(describe(IOP_CON_ENUMERATION, IOP_TYPE_UINT32, units),
                                          std::vector(list.items, list.items + list.count), list.current,
                                          list.defaultValue);
    }
    default: {
      const auto [current, defaultValue] = driver.As<DrvCapOneValue>();
      if (!IsPhysicalSize(cap)) {
        return std::make_unique<IopCapOneValue>(describe(IOP_CON_ONEVALUE, IOP_TYPE_UINT32, units),
                                                IopCapOneValue::Values{current, 0, current, current, defaultValue});
      }
      const double mm = PhysicalSizeInMm(cap, current);
      return std::make_unique<IopCapOneValueReal>(describe(IOP_CON_ONEVALUE, IOP_TYPE_REAL, IOP_UNITS_MM),
                                                  IopCapOneValueReal::Values{mm, 0, mm, mm, mm});
    }
  }
}

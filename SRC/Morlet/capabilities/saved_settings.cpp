#include "capabilities/saved_settings.h"

#include <algorithm>
#include <utility>

#include "win/dib.h"

namespace {

struct StoredValue {
  uint32_t capability;
  const char* name;
  bool savedWithAll = true;
};

constexpr StoredValue kStoredValues[] = {
    {CAP_AUTOFEED, "UseFeeder"},
    {XCAP_HALFTONE, "ApplyHalftone"},
    {XCAP_DUPLEX, "BothSide"},
    {XCAP_BINDING, "Binding"},
    {XCAP_PAPERSIZE, "PaperSize"},
    {XCAP_FEEDORIENTATION, "FeedingDirection"},
    {XCAP_IMAGETYPE, "Mode"},
    {XCAP_AUTOORIENT, "UseRDD"},
    {XCAP_SCANORDER, "ScanOrder"},
    {ICAP_AUTOBRIGHT, "AutoThreshold"},
    {ICAP_THRESHOLD, "Threshold"},
    {ICAP_XRESOLUTION, "Resolution"},
    {ICAP_YRESOLUTION, "Resolution", false},
    {XCAP_SPOOLING, "Spooling", false},
    {XCAP_CONTINUOUSSCAN, "ContinuousScan", false},
};

const char* NameOf(uint32_t capability) {
  return std::ranges::find(kStoredValues, capability, &StoredValue::capability)->name;
}

}  // namespace

Resolution CurrentResolution(const CapabilityEngine& engine) {
  return {engine.Current(ICAP_XRESOLUTION), engine.Current(ICAP_YRESOLUTION)};
}

std::optional<uint32_t> SavedSettings::Read(uint32_t capability) const { return m_key.Number(NameOf(capability)); }

int SavedSettings::Write(uint32_t capability, uint32_t value) {
  return std::exchange(writeThrough, true) ? WriteAlways(capability, value) : 0;
}

int SavedSettings::WriteAlways(uint32_t capability, uint32_t value) {
  m_key.Set(NameOf(capability), value);
  return m_key.Save();
}

int SavedSettings::SaveAllSettings() {
  for (const StoredValue& value : kStoredValues) {
    if (value.savedWithAll) m_key.Set(value.name, m_engine.Current(value.capability));
  }
  return m_key.Save();
}

int SavedSettings::SaveFrameSettings() {
  AdoptCurrent();
  resolution.y = resolution.x;
  m_key.Set(NameOf(ICAP_XRESOLUTION), resolution.x);
  m_key.Set("FrameLeft", m_frame.left);
  m_key.Set("FrameTop", m_frame.top);
  m_key.Set("FrameWidth", m_frame.width);
  m_key.Set("FrameHeight", m_frame.height);
  return m_key.Save();
}

void SavedSettings::AdoptCurrent() {
  resolution = CurrentResolution(m_engine);
  StoreSavedFrame(m_engine.Frame());
}

// Every axis of the frame is taken, each at its saved resolution: an axis whose saved resolution has just followed
// the current one must not keep lengths in pixels of the resolution before.
void SavedSettings::StoreSavedFrame(const DrvCapFrame& frame) {
  const Resolution current = CurrentResolution(m_engine);
  const auto atSaved = [](uint32_t pixels, uint32_t dpi, uint32_t savedDpi) {
    return dpi == savedDpi ? pixels : Rescale(pixels, dpi, savedDpi);
  };
  m_frame = {atSaved(frame.left, current.x, resolution.x), atSaved(frame.top, current.y, resolution.y),
             atSaved(frame.width, current.x, resolution.x), atSaved(frame.height, current.y, resolution.y)};
  UpdateImageBytes(m_engine.Current(ICAP_BITDEPTH));
}

void SavedSettings::UpdateImageBytes(uint32_t bitDepth) {
  m_imageBytes = win::RowBytes(m_frame.width, bitDepth) * m_frame.height;
}

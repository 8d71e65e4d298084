#include "capabilities/saved_settings.h"

#include <algorithm>
#include <utility>

#include "win/dib.h"

namespace {

// Null for a capability that is not saved.
const char* NameOf(uint32_t capability) {
  const CapabilitySchema* row = FindSchema(capability);
  return row ? row->savedAs : nullptr;
}

}  // namespace

Resolution CurrentResolution(const CapabilityEngine& engine) {
  return {engine.Current(ICAP_XRESOLUTION), engine.Current(ICAP_YRESOLUTION)};
}

std::optional<uint32_t> SavedSettings::Read(uint32_t capability) const {
  const char* name = NameOf(capability);
  return name ? m_key.Number(name) : std::nullopt;
}

int SavedSettings::Write(uint32_t capability, uint32_t value) {
  return std::exchange(writeThrough, true) ? WriteAlways(capability, value) : 0;
}

int SavedSettings::WriteAlways(uint32_t capability, uint32_t value) {
  const char* name = NameOf(capability);
  if (!name) return 0;
  m_key.Set(name, value);
  return m_key.Save();
}

int SavedSettings::SaveAllSettings() {
  for (const CapabilitySchema& row : capability_schema::kRows) {
    if (row.savedAs && row.savedWithAll) m_key.Set(row.savedAs, m_engine.Current(row.id));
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

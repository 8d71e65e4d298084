// The user's settings as they are kept in the device key.
//
// A client's change is written at once, unless the client has asked to skip the next write: that is how a preview
// changes the resolution and the frame for a while. The saved resolutions and frame go on describing the final
// scan meanwhile, and the image byte count is computed from them.
#pragma once

#include "capabilities/capability_engine.h"
#include "device_config.h"

struct Resolution {
  uint32_t x = 0;
  uint32_t y = 0;

  bool operator==(const Resolution&) const = default;
};

Resolution CurrentResolution(const CapabilityEngine& engine);

// A length in pixels of one resolution, in whole pixels of another.
inline uint32_t Rescale(uint32_t pixels, uint32_t fromDpi, uint32_t toDpi) {
  return static_cast<int64_t>(pixels * (static_cast<double>(toDpi) / fromDpi));
}

class SavedSettings {
 public:
  SavedSettings(const CapabilityEngine& engine, DeviceKey& key) : m_engine(engine), m_key(key) {}

  std::optional<uint32_t> Read(uint32_t capability) const;

  // These give 0 or DRVERR_CONFIG. Only the first can be skipped.
  int Write(uint32_t capability, uint32_t value);
  int WriteAlways(uint32_t capability, uint32_t value);
  int SaveAllSettings();
  int SaveFrameSettings();

  // Takes the current resolutions and frame as those of the final scan.
  void AdoptCurrent();
  // Takes a frame in pixels of the current resolutions.
  void StoreSavedFrame(const DrvCapFrame& frame);

  void UpdateImageBytes(uint32_t bitDepth);
  uint32_t GetImageBytes() const { return m_imageBytes; }

  bool writeThrough = true;  // false: skip one write
  bool frameUpdate = false;  // the saved resolutions follow even a change that is not written
  Resolution resolution;

 private:
  const CapabilityEngine& m_engine;
  DeviceKey& m_key;
  DrvCapFrame m_frame{};
  uint32_t m_imageBytes = 0;
};

// A colour-matching session. No matching engine stands behind it: it remembers the monitor profile, reports success,
// and leaves every pixel as it is.
#pragma once

#include <array>
#include <cstdint>

#include "common/registry_value_list.h"
#include "win/text.h"

class HuemarkSession {
 public:
  int MatchLine(unsigned char* /*pixels*/, unsigned long /*width*/) { return 0; }
  int Close() { return 0; }

  void SetMonitorProfile(unsigned number, const char* name) {
    s_monitorProfile = number;
    win::CopyText(m_profileName, name ? name : "");
  }
  static unsigned GetMonitorProfile() { return s_monitorProfile; }

  // The four characters that the settings hold for the device; 0 when they hold none.
  uint32_t GetProfileCode(const char* deviceName) const { return m_settings.FindDword(deviceName).value_or(0); }

 private:
  static inline unsigned s_monitorProfile = 0;

  std::array<char, 256> m_profileName{};
  RegistryValueList m_settings;
};

// The device's registry key: what is installed, where the scanner is, and the user's settings.
//
// Saving writes the whole key, so the driver keeps one copy of it for everything it stores.
#pragma once

#include <optional>
#include <string>

#include "common/registry_value_list.h"
#include "models.h"
#include "scsi/scsi_address.h"

class DeviceKey {
 public:
  // Both give 0 or DRVERR_CONFIG.
  int Load(const std::string& deviceName);
  int Save() const;

  const std::string& DeviceName() const { return m_deviceName; }

  // A value that another reader of the key has filled in with "empty" counts as missing.
  std::optional<uint32_t> Number(const char* name) const;
  std::string Text(const char* name) const;

  void Set(const char* name, uint32_t number) { m_values.SetDword(name, number); }
  void Set(const char* name, const std::string& text) { m_values.SetString(name, text.c_str()); }

 private:
  std::string m_deviceName;
  RegistryValueList m_values;
};

struct DeviceConfig {
  int Load(const std::string& deviceName);

  // Stores the address when the scanner was found elsewhere than the key says.
  void RememberAddress();

  // The feeder can be taken out of use and put back; the key always tells what is fitted.
  void ClearFeederType() { feederType = FEEDER_NONE; }
  void ReloadFeederType();

  DeviceKey key;
  const Model* model = nullptr;  // null when the product is none of ours
  ScsiAddress address;
  uint32_t feederType = FEEDER_NONE;
  std::string installDir;
};

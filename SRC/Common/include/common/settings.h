// Where the product keeps its settings.
#pragma once

#include "common/registry_value_list.h"

inline constexpr char kMakerKey[] = "Orvane Inc";
inline constexpr char kProductKey[] = "Zel Lumetra";
inline constexpr char kDevicesKey[] = "Zel Lumetra Devices";
inline constexpr char kPreferenceSection[] = "Preference";

// A device is what its key marks it as, by holding a value of one of these names.
inline constexpr char kCameraMark[] = "Glimmex";
inline constexpr char kColourMatchingMark[] = "Huemark";

// A section of the product key or a device's key; empty when it cannot be loaded.
inline RegistryValueList LoadSection(const char* product, const char* section, HKEY root = HKEY_LOCAL_MACHINE) {
  RegistryValueList list;
  list.Load(kMakerKey, product, section, root);
  return list;
}

inline bool DeviceHasMark(const char* deviceName, const char* mark) {
  return LoadSection(kDevicesKey, deviceName).Find(mark) != nullptr;
}

/*
 * Reads and writes single registry values. A read loads the whole section and looks the value up,
 * giving nothing when it is not there, and the GetSetting functions use that to fall back from the
 * preference to the device's key. Writes all pass through SetProductValue to HKEY_LOCAL_MACHINE,
 * where a user without the rights gets an error code.
 */
#include "pages/preferences.h"

#include "common/settings.h"
#include "win/handles.h"

namespace {

std::optional<std::string> FindText(const RegistryValueList& section, const char* name) {
  const RegistryValue* value = section.Find(name);
  return value ? std::optional(value->AsText()) : std::nullopt;
}

}  // namespace

std::string ProductSectionPath(const char* section) {
  return RegistryValueList::KeyPath(kMakerKey, kProductKey, section);
}

LONG SetProductValue(const char* section, const char* name, DWORD type, const void* data, DWORD size) {
  // An array and not a literal, because the class parameter of RegCreateKeyExA is not const.
  char keyClass[] = "option";
  HKEY created = nullptr;
  const LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, ProductSectionPath(section).c_str(), 0, keyClass,
                                      REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &created, nullptr);
  if (result != ERROR_SUCCESS) return result;
  const win::Key key(created);
  return RegSetValueExA(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size);
}

std::optional<uint32_t> GetPreferenceDword(const char* name) {
  return LoadSection(kProductKey, kPreferenceSection).FindDword(name);
}

std::optional<std::string> GetPreferenceString(const char* name) {
  return FindText(LoadSection(kProductKey, kPreferenceSection), name);
}

LONG SetPreferenceDword(const char* name, uint32_t value) {
  return SetProductValue(kPreferenceSection, name, REG_DWORD, &value, sizeof value);
}

LONG SetPreferenceString(const char* name, const std::string& value) {
  // REG_SZ data includes the terminating null, hence the extra byte: "abc" is stored as 4 bytes.
  return SetProductValue(kPreferenceSection, name, REG_SZ, value.c_str(), value.size() + 1);
}

std::optional<uint32_t> GetDeviceRegDword(const char* driverName, const char* name) {
  return LoadSection(kDevicesKey, driverName).FindDword(name);
}

std::optional<std::string> GetDeviceRegString(const char* driverName, const char* name) {
  return FindText(LoadSection(kDevicesKey, driverName), name);
}

std::optional<uint32_t> GetSettingDword(const char* driverName, const char* name) {
  const auto preference = GetPreferenceDword(name);
  // What counts is whether the preference is there, not its value, so a preference of 0 still
  // overrides the device's.
  return preference ? preference : GetDeviceRegDword(driverName, name);
}

std::optional<std::string> GetSettingString(const char* driverName, const char* name) {
  const auto preference = GetPreferenceString(name);
  return preference ? preference : GetDeviceRegString(driverName, name);
}

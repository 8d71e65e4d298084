// Single values of the machine-wide "Preference" section and of the device's key.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// Any section of the product's key, such as the window's own for each driver. Setting a value makes the section when it
// is missing, and gives the system's error code.
std::string ProductSectionPath(const char* section);
LONG SetProductValue(const char* section, const char* name, DWORD type, const void* data, DWORD size);

std::optional<uint32_t> GetPreferenceDword(const char* name);
std::optional<std::string> GetPreferenceString(const char* name);

// Both give the system's error code.
LONG SetPreferenceDword(const char* name, uint32_t value);
LONG SetPreferenceString(const char* name, const std::string& value);

std::optional<uint32_t> GetDeviceRegDword(const char* driverName, const char* name);
std::optional<std::string> GetDeviceRegString(const char* driverName, const char* name);

// The device's value, unless a preference of the same name overrides it.
std::optional<uint32_t> GetSettingDword(const char* driverName, const char* name);
std::optional<std::string> GetSettingString(const char* driverName, const char* name);

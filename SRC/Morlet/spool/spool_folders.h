// The folders for spool files, as the device key keeps them: a default, the current one, and five recent ones.
#pragma once

#include "device_config.h"

// The installation's choice, or else the temporary folder.
std::string DefaultSpoolFolder(const DeviceKey& key);
std::string CurrentSpoolFolder(const DeviceKey& key);
int SetCurrentSpoolFolder(DeviceKey& key, const std::string& folder);
// Stores the default as the current folder when there is none. A key that cannot be written is no failure.
void SettleCurrentSpoolFolder(DeviceKey& key);

// Entry 0 is the default. Empty when there is no such entry.
std::string SpoolFolderEntry(const DeviceKey& key, uint32_t number);
uint32_t CountSpoolFolders(const DeviceKey& key);
int AddSpoolFolder(DeviceKey& key, const std::string& folder);

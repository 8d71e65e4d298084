/*
 * Reads and writes the folder settings in the device key. Lookups fall back from the current
 * folder to entry 0 and then to the system's temporary folder. An empty text counts as no entry
 * throughout.
 */
#include "spool/spool_folders.h"

namespace {

constexpr char kCurrentValue[] = "SpoolingDirCurrent";
constexpr uint32_t kRecentFolders = 5;

std::string EntryName(uint32_t number) { return "SpoolingDir" + std::to_string(number); }

std::string TemporaryFolder() {
  char path[MAX_PATH + 1] = {};
  GetTempPathA(sizeof path, path);
  std::string folder = path;
  // "C:\Temp\" loses its backslash, but "C:\" keeps it, since "C:" alone means the drive's current
  // folder.
  if (folder.ends_with('\\') && !folder.ends_with(":\\")) folder.pop_back();
  return folder;
}

}  // namespace

std::string DefaultSpoolFolder(const DeviceKey& key) {
  const std::string folder = SpoolFolderEntry(key, 0);
  return folder.empty() ? TemporaryFolder() : folder;
}

std::string CurrentSpoolFolder(const DeviceKey& key) {
  const std::string folder = key.Text(kCurrentValue);
  return folder.empty() ? DefaultSpoolFolder(key) : folder;
}

void SettleCurrentSpoolFolder(DeviceKey& key) {
  if (key.Text(kCurrentValue).empty()) SetCurrentSpoolFolder(key, DefaultSpoolFolder(key));
}

int SetCurrentSpoolFolder(DeviceKey& key, const std::string& folder) {
  key.Set(kCurrentValue, folder);
  return key.Save();
}

std::string SpoolFolderEntry(const DeviceKey& key, uint32_t number) { return key.Text(EntryName(number).c_str()); }

uint32_t CountSpoolFolders(const DeviceKey& key) {
  uint32_t count = 0;
  while (count < kRecentFolders && !SpoolFolderEntry(key, count + 1).empty()) ++count;
  // Counting stops at the first gap: with entries 1, 2 and 4 the result is 2, and AddSpoolFolder
  // fills number 3.
  return count;
}

int AddSpoolFolder(DeviceKey& key, const std::string& folder) {
  for (uint32_t number = 1; number <= kRecentFolders; ++number) {
    if (SpoolFolderEntry(key, number) == folder) return 0;
  }
  const uint32_t firstFree = CountSpoolFolders(key) + 1;
  // A full list stays as it is, and that counts as success, like a folder already listed.
  if (firstFree > kRecentFolders) return 0;
  key.Set(EntryName(firstFree).c_str(), folder);
  return key.Save();
}

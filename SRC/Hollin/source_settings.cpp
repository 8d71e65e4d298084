/*
 * Builds the source's identity and its manager's path from one registry section, with the string
 * table as the fallback. LoadValues gathers the values in a list, and LoadSourceSettings derives
 * the identity, the device name and the paths from that one list.
 */
#include "source_settings.h"

#include "common/settings.h"
#include "resource.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr char kFallbackMakerKey[] = "Orvane Information Systems";
constexpr char kFallbackProductKey[] = "Lumetra";
constexpr char kDefaultManager[] = "quibbin.dll";

constexpr char kVersionInfo[] = "VersionInfo";
constexpr char kManufacturer[] = "Manufacturer";
constexpr char kProductFamily[] = "ProductFamily";
constexpr char kProductName[] = "ProductName";
constexpr char kDeviceName[] = "DeviceName";
constexpr char kInstallDirectory[] = "InstallDirectory";
constexpr char kManagerFile[] = "TWAINManagerFile";

struct DefaultText {
  const char* name;
  UINT stringId;
};
constexpr DefaultText kDefaults[] = {
    {kVersionInfo, IDS_VERSION_INFO}, {kManufacturer, IDS_MANUFACTURER}, {kProductFamily, IDS_PRODUCT_FAMILY},
    {kProductName, IDS_PRODUCT_NAME}, {kDeviceName, IDS_DEVICE_NAME},
};

RegistryValueList LoadValues() {
  RegistryValueList values;
  const std::string folder = win::ModuleFolder();
  const size_t cut = folder.rfind('\\');
  // A folder without a backslash names no section, so the list stays empty and nothing is saved.
  if (cut == std::string::npos) return values;

  // A library in C:\Scan\Unit2 reads the section Unit2.
  const std::string section = folder.substr(cut + 1);
  const bool loaded = values.Load(kMakerKey, kProductKey, section.c_str(), HKEY_LOCAL_MACHINE) >= 0;
  if (!loaded) {
    for (const DefaultText& text : kDefaults) values.SetString(text.name, win::LoadText(text.stringId).c_str());
  }
  // Filled in before the save, so that the stored copy holds the folder too. A section that loaded
  // with an empty directory gets the folder only in memory.
  const RegistryValue* directory = values.Find(kInstallDirectory);
  if (!directory || directory->AsText().empty()) values.SetString(kInstallDirectory, folder.c_str());
  if (!loaded) values.Save(kFallbackMakerKey, kFallbackProductKey, section.c_str(), HKEY_CURRENT_USER);
  return values;
}

TW_IDENTITY IdentityFrom(RegistryValueList& values) {
  TW_IDENTITY identity{};
  identity.Version = {1, 0, TWLG_ENGLISH_USA, TWCY_USA, ""};
  identity.ProtocolMajor = TWON_PROTOCOLMAJOR;
  identity.ProtocolMinor = TWON_PROTOCOLMINOR;
  identity.SupportedGroups = DG_CONTROL | DG_IMAGE;
  win::CopyText(identity.Version.Info, values.Get(kVersionInfo)->AsText());
  win::CopyText(identity.Manufacturer, values.Get(kManufacturer)->AsText());
  win::CopyText(identity.ProductFamily, values.Get(kProductFamily)->AsText());
  win::CopyText(identity.ProductName, values.Get(kProductName)->AsText());
  return identity;
}

std::string ManagerPath(std::string directory, const std::string& file) {
  if (directory.empty()) return kDefaultManager;
  if (directory.size() > 1 && !directory.ends_with('\\')) directory += '\\';
  return directory + (file == kEmptyValue ? kDefaultManager : file);
}

}  // namespace

SourceSettings LoadSourceSettings() {
  RegistryValueList values = LoadValues();
  const char* found = values.GetString(kInstallDirectory);
  const std::string directory = found ? found : "";
  return {IdentityFrom(values), values.Get(kDeviceName)->AsText(), directory,
          ManagerPath(directory, values.Get(kManagerFile)->AsText())};
}

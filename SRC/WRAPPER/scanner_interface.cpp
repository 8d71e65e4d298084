// Loads the driver and the settings library that the device's key names, and passes every call on to them.
#include "brannock/scanner_interface.h"

#include <string>

#include "brannock/device_page.h"
#include "common/settings.h"
#include "driver_exports.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr char kDriverValue[] = "DeviceDriver";
constexpr char kSettingsLibraryValue[] = "DriverUI";
// Used by GetDSFileName when the device's key has no DataSourcePath.
constexpr char kDefaultSourceFile[] = "jorvds.ds";

// Gives ASPI's threads on Windows NT time to wind down before the driver goes.
constexpr DWORD kUnloadDelayMs = 500;

// What all objects share.
struct Device {
  // The driver and the callers of GetDriverName get a pointer into this string, which holds only
  // until another object is constructed with a new name.
  std::string name;
  ScanEventCallback callback = nullptr;
  RegistryValueList key;
  char fileName[512] = {};  // the last answer of GetHelpFileName or GetDSFileName
} device;

// The entries point into the libraries held beside them, so the two must be dropped together, as
// Close does.
struct Libraries {
  win::Library driver;
  DriverExports exports;
  win::Library settings;
  CreateUserInterfaceProc* createUserInterface = nullptr;
} loaded;

// Gives a device without a key its default settings. They are set in device.key before being
// saved, so LoadDriver finds the driver's name there at once.
void CreateDeviceKey(const char* deviceName) {
  device.key.SetDword("SCSI Id", 1);
  device.key.SetDword("LUN Number", 0);
  device.key.SetDword("Host Adapter", 0);
  device.key.SetString(kDriverValue, "MORLET.DLL");
  device.key.SetString(kSettingsLibraryValue, "OSTREL.DLL");
  device.key.SetString("TabNames", "Ostrel\rFAU");
  device.key.Save(kMakerKey, kDevicesKey, deviceName, HKEY_LOCAL_MACHINE);
}

// Builds a full path in this module's own folder, so the system's search order plays no part. When
// that folder cannot be had the result is an empty library, which the callers report as
// SCANIF_E_NOLIBRARY.
win::Library LoadBesideUs(const std::string& fileName) {
  const std::string path = win::PathBesideModule(fileName);
  return path.empty() ? win::Library() : win::Library::LoadFrom(path);
}

int LoadDriver() {
  if (loaded.driver) return loaded.exports.startDriver ? 0 : SCANIF_E_NOEXPORT;
  loaded.driver = LoadBesideUs(device.key.Get(kDriverValue)->AsText());
  if (!loaded.driver) return SCANIF_E_NOLIBRARY;
  return loaded.exports.Bind(loaded.driver) ? 0 : SCANIF_E_NOEXPORT;
}

// A device may do without a settings library: a missing or empty name counts as success, and
// CreateUserInterface then gives null. A library that is already loaded is kept.
int LoadSettingsLibrary() {
  const char* fileName = device.key.GetString(kSettingsLibraryValue);
  if (loaded.settings || !fileName || !*fileName) return 0;
  loaded.settings = LoadBesideUs(fileName);
  if (!loaded.settings) return SCANIF_E_NOLIBRARY;
  loaded.createUserInterface = loaded.settings.Find<CreateUserInterfaceProc>("CreateUserInterface");
  return loaded.createUserInterface ? 0 : SCANIF_E_NOEXPORT;
}

// `entry` is one of loaded.exports, which opening fills in.
template <typename Entry, typename... Arguments>
int Forward(ScannerInterface& scanner, Entry* const& entry, Arguments... arguments) {
  // A null entry usually means that the driver is not loaded yet. The parameter is a reference to
  // the field itself, so the test after Open sees what Bind has stored; a copy would still be
  // null.
  if (!entry) {
    if (const int result = scanner.Open()) return result;
  }
  // Still null after a successful Open: the driver does not have this export.
  return entry ? entry(arguments...) : SCANIF_E_NOEXPORT;
}

// Both file name getters answer from this one buffer, so a caller that needs both names must copy
// the first before asking for the second.
char* AnswerFileName(const char* name) {
  if (!name) return nullptr;
  win::CopyText(device.fileName, name);
  return device.fileName;
}

}  // namespace

// Loads no library; the first call that needs the driver does that. The name, key and callback
// replace those of any earlier object, since all objects share them.
ScannerInterface::ScannerInterface(const char* deviceName, ScanEventCallback callback) {
  if (device.key.Load(kMakerKey, kDevicesKey, deviceName, HKEY_LOCAL_MACHINE) < 0) CreateDeviceKey(deviceName);
  device.name = deviceName;
  device.callback = callback;
}

// The driver must be loaded and bound first, because startDriver is itself one of the bound
// entries. The first result other than 0 ends the sequence and is returned.
int ScannerInterface::Open() {
  if (const int result = LoadDriver()) return result;
  if (const int result = loaded.exports.startDriver(device.name.data(), device.callback)) return result;
  return LoadSettingsLibrary();
}

// The order matters: the device is closed, the driver stopped, its threads given time, and only
// then the libraries released. The result is that of the driver's close; what stopDriver gives is
// ignored.
int ScannerInterface::Close() {
  const int result = Forward(*this, loaded.exports.close);
  // Forward may have failed before anything was bound, so the entry can be null here.
  if (loaded.exports.stopDriver) loaded.exports.stopDriver();
  if (win::IsWindowsNt()) Sleep(kUnloadDelayMs);
  // Clears the entries along with the libraries. Forward takes a null entry as the sign to open
  // again, and one left over would lead into unloaded code.
  loaded = {};
  return result;
}

int ScannerInterface::Reset() { return Forward(*this, loaded.exports.reset); }

int ScannerInterface::GetCapabilityList(unsigned long** list, unsigned long* count) {
  return Forward(*this, loaded.exports.getCapabilityList, list, count);
}

int ScannerInterface::GetCapability(unsigned long id, int* kind, void** value) {
  return Forward(*this, loaded.exports.getCapability, id, kind, value);
}

int ScannerInterface::GetCapabilityValue(unsigned long id, unsigned long* value) {
  return Forward(*this, loaded.exports.getCapabilityValue, id, value);
}

int ScannerInterface::GetCapabilityFlags(unsigned long id, unsigned long* flags) {
  // Does not use Forward, which would take the null entry of this optional export for a driver not
  // yet opened. The library itself is tested instead.
  if (!loaded.driver) {
    if (const int result = Open()) return result;
  }
  // A driver without the export is no failure: the caller gets flags of 0 and success.
  if (loaded.exports.getCapabilityFlags) return loaded.exports.getCapabilityFlags(id, flags);
  *flags = 0;
  return 0;
}

int ScannerInterface::GetCapabilityUnits(unsigned long id) {
  return Forward(*this, loaded.exports.getCapabilityUnits, id);
}

int ScannerInterface::SetCapability(unsigned long id, unsigned long value) {
  return Forward(*this, loaded.exports.setCapability, id, value);
}

int ScannerInterface::DeviceControl(int code, void* in, int inSize, void* out, int outSize) {
  return Forward(*this, loaded.exports.deviceControl, code, in, inSize, out, outSize);
}

int ScannerInterface::GetScanInfo(DrvScanInfo* info) { return Forward(*this, loaded.exports.getScanInfo, info); }

int ScannerInterface::StartScan() { return Forward(*this, loaded.exports.startScan); }

int ScannerInterface::GetData(char* buffer, int size) { return Forward(*this, loaded.exports.getData, buffer, size); }

int ScannerInterface::StopScan() { return Forward(*this, loaded.exports.stopScan); }

int ScannerInterface::GetLastErrorInfo(DrvErrorInfo* info) {
  return Forward(*this, loaded.exports.getLastErrorInfo, info);
}

int ScannerInterface::GetDeviceName(char* name, int* size) {
  return Forward(*this, loaded.exports.getDeviceName, name, size);
}

// There is no error code here: a failed Open and a missing export both give null.
char** ScannerInterface::GetDeviceTabNames() {
  if (!loaded.exports.getDeviceTabNames && Open() != 0) return nullptr;
  return loaded.exports.getDeviceTabNames ? loaded.exports.getDeviceTabNames() : nullptr;
}

// Tests the driver and not createUserInterface, which stays null for a device that names no
// settings library.
HWND ScannerInterface::CreateUserInterface(HWND parent, int index) {
  if (!loaded.driver && Open() != 0) return nullptr;
  return loaded.createUserInterface ? loaded.createUserInterface(parent, index, this) : nullptr;
}

char* ScannerInterface::GetDriverName() { return device.name.data(); }

// Null when the key names no help file, as AnswerFileName passes a null on.
char* ScannerInterface::GetHelpFileName() { return AnswerFileName(device.key.GetString("HelpFile")); }

// The key's path comes first, then the default file beside this module. Null is possible, and the
// tone page's SourceFolder allows for it.
char* ScannerInterface::GetDSFileName() {
  if (const char* path = device.key.GetString("DataSourcePath")) return AnswerFileName(path);
  const std::string path = win::PathBesideModule(kDefaultSourceFile);
  // The path is a local string, so the answer has to be the copy in the shared buffer.
  return path.empty() ? nullptr : AnswerFileName(path.c_str());
}

#include "device_control.h"

#include <algorithm>
#include <cstring>

#include "driver.h"
#include "errors/driver_error.h"
#include "progress/progress_window_class.h"
#include "spool/spool_folders.h"
#include "win/memory.h"
#include "win/module.h"
#include "win/text.h"

namespace {

struct DeviceInfo {
  char vendor[10];
  char product[17];
  char revision[5];
  char baseResolution[5];
  char unused;
  char target[3];
  char adapter[3];
};
static_assert(sizeof(DeviceInfo) == 44);

// The two buffers of a request.
class Request {
 public:
  Request(const void* in, void* out) : m_in(in), m_out(out) {}

  template <typename Action>
  int TakeNumber(Action action) const {
    if (!m_in) return DRVERR_NULLARG;
    uint32_t number;
    std::memcpy(&number, m_in, sizeof number);
    action(number);
    return 0;
  }

  template <typename Action>
  int TakeText(Action action) const {
    return m_in ? action(static_cast<const char*>(m_in)) : DRVERR_NULLARG;
  }

  int Give(uint32_t number) const { return Give(&number, sizeof number); }
  int Give(const void* handle) const { return Give(&handle, sizeof handle); }
  int Give(const std::string& text) const { return Give(text.c_str(), text.size() + 1); }

 private:
  int Give(const void* data, size_t bytes) const {
    if (!m_out) return DRVERR_MEMORY;
    std::memcpy(m_out, data, bytes);
    return 0;
  }

  const void* m_in;
  void* m_out;
};

int SetGrayTable(Driver& driver, const void* table, int bytes) {
  if (!table) return DRVERR_NULLARG;
  std::memcpy(driver.grayTable.data(), table, std::clamp<int>(bytes, 0, driver.grayTable.size()));
  return 0;
}

// A driver that is not connected stays closed afterwards. Were it called open, Close would release and GetDeviceName
// would read a device that was never reserved.
template <typename Action>
int WithDeviceControlState(Driver& driver, Action action) {
  driver.state = DRVSTATE_DEVICECONTROL;
  const int error = action();
  driver.state = driver.device.IsConnected() ? DRVSTATE_OPEN : DRVSTATE_CLOSED;
  return error;
}

int GiveDeviceInfo(Driver& driver, void* out) {
  if (!win::IsWritable(out, sizeof(DeviceInfo))) return DRVERR_BADBUFFER;
  const auto inquiry = driver.device.Inquiry();
  const auto product = driver.device.ProductData();
  if (!inquiry || !product) return DRVERR_NOTCONNECTED;
  DeviceInfo info{};
  win::CopyText(info.vendor, inquiry->Vendor());
  win::CopyText(info.product, inquiry->Product());
  win::CopyText(info.revision, inquiry->Revision());
  win::CopyText(info.baseResolution, std::to_string(product->baseXResolution));
  win::CopyText(info.target, std::to_string(driver.config.address.target));
  win::CopyText(info.adapter, std::to_string(driver.config.address.adapter));
  std::memcpy(out, &info, sizeof info);
  return 0;
}

int GiveDeviceMemory(Driver& driver, int code, const Request& request) {
  const auto product = driver.device.ProductData();
  if (!product) return DRVERR_NOTCONNECTED;
  if (code == DRVCTL_GETDEVICEMEMORY) return request.Give(product->memoryBytes);
  return request.Give(driver.capabilities.saved.GetImageBytes() <= product->memoryBytes);
}

int GiveSpoolFolderEntry(const DeviceKey& key, const Request& request) {
  std::string folder;
  const int error = request.TakeNumber([&](uint32_t number) { folder = SpoolFolderEntry(key, number); });
  return error ? error : request.Give(folder);
}

HWND AsWindow(uint32_t number) { return reinterpret_cast<HWND>(number); }

}  // namespace

int DeviceControl(Driver& driver, int code, const void* in, int inSize, void* out) {
  const Request request(in, out);
  DeviceConfig& config = driver.config;
  SavedSettings& saved = driver.capabilities.saved;
  switch (code) {
    // The device.
    case DRVCTL_SELFTEST:
      return WithDeviceControlState(driver, [&] { return driver.device.SelfTest(); });
    case DRVCTL_GETDEVICEINFO:
      return WithDeviceControlState(driver, [&] { return GiveDeviceInfo(driver, out); });
    case DRVCTL_GETDEVICEMEMORY:
    case DRVCTL_CHECKDEVICEMEMORY:
      return GiveDeviceMemory(driver, code, request);
    case DRVCTL_GETSCSIID:
      return request.Give(config.address.target);
    case DRVCTL_GETMODEL:
      return request.Give(config.model ? config.model->number : UINT32_MAX);
    case DRVCTL_GETFEEDERTYPE:
      return request.Give(config.feederType);
    case DRVCTL_CLEARFEEDERTYPE:
      config.ClearFeederType();
      return 0;
    case DRVCTL_RELOADFEEDERTYPE:
      config.ReloadFeederType();
      return 0;

    // The scan.
    case DRVCTL_SETLUT_GRAY:
      return SetGrayTable(driver, in, inSize);
    case DRVCTL_GETIMAGEBYTES:
      return request.Give(saved.GetImageBytes());
    case DRVCTL_HASIMAGEDATA:
      return request.Give(driver.state == DRVSTATE_DATAREADY);
    case DRVCTL_GETSCANACTIVE:
      return request.Give(driver.batch.scanActive);
    case DRVCTL_SETLINESPERBAND:
      return request.TakeNumber([&](uint32_t lines) { driver.pageLines.SetLinesPerBand(lines); });

    // Spool folders.
    case DRVCTL_SETSPOOLDIR:
      return request.TakeText([&](const char* folder) { return SetCurrentSpoolFolder(config.key, folder); });
    case DRVCTL_GETSPOOLDIR:
      SettleCurrentSpoolFolder(config.key);
      return request.Give(CurrentSpoolFolder(config.key));
    case DRVCTL_GETSPOOLDIRENTRY:
      return GiveSpoolFolderEntry(config.key, request);
    case DRVCTL_ADDSPOOLDIR:
      return request.TakeText([&](const char* folder) { return AddSpoolFolder(config.key, folder); });
    case DRVCTL_GETSPOOLDIRCOUNT:
      return request.Give(CountSpoolFolders(config.key));
    case DRVCTL_GETDEFAULTSPOOLDIR:
      return request.Give(DefaultSpoolFolder(config.key));

    // Saved settings.
    case DRVCTL_SETSAVESETTINGS:
      return request.TakeNumber([&](uint32_t on) { saved.writeThrough = on; });
    case DRVCTL_SETFRAMEUPDATE:
      return request.TakeNumber([&](uint32_t on) { saved.frameUpdate = on; });
    case DRVCTL_SAVEFRAME:
      return driver.capabilities.engine.HasTable() ? saved.SaveFrameSettings() : DRVERR_CONFIG;
    case DRVCTL_SAVESETTINGS:
      return driver.capabilities.engine.HasTable() ? saved.SaveAllSettings() : DRVERR_CONFIG;

    // Windows.
    case DRVCTL_SETOWNERWINDOW:
      return request.TakeNumber([&](uint32_t window) { driver.client.ownerWindow = AsWindow(window); });
    case DRVCTL_GETPROGRESSWINDOW:
      return request.Give(driver.progress.Window());
    case DRVCTL_SETPROGRESSWINDOW:
      return request.TakeNumber([&](uint32_t window) { driver.progress.SetWindow(AsWindow(window)); });
    case DRVCTL_GETPROGRESSTITLE:
      return request.Give(win::LoadText(IDS_TRANSFER));
    case DRVCTL_GETMODULEHANDLE:
      return request.Give(win::ThisModule());
    case DRVCTL_REGISTERPROGRESSCLASS:
      RegisterProgressClass(driver);
      return 0;

    default:
      return DRVERR_BADCONTROL;
  }
}

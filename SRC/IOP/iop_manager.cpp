// The manager's life: opening and closing, its clients, its window and its messages.
#include "host/error_messages.h"
#include "host/message_pump.h"
#include "manager_parts.h"
#include "win/text.h"

namespace {

// What PumpMessageLoop gives for an empty queue.
constexpr int kIdleWithWindow = -1;
constexpr int kIdleWithoutWindow = -2;

// The driver takes the window as a 32-bit number, and the cast compiles only where a pointer fits
// into one.
void SetDriverOwnerWindow(ScannerInterface& scanner, HWND window) {
  TellDriver(scanner, DRVCTL_SETOWNERWINDOW, reinterpret_cast<uint32_t>(window));
}

}  // namespace

// The driver's callback is static and gets no object, so it finds the manager here. The manager
// constructed last takes the place of an earlier one.
Iop_Manager* Iop_Manager::pThisObj = nullptr;

// Published only once the parts exist, because ScanEventProc goes straight to m_parts.
Iop_Manager::Iop_Manager() : m_parts(std::make_unique<Parts>(*this)) { pThisObj = this; }

// Leaves the pointer alone when a newer manager has taken it over. This runs before m_parts is
// destroyed, so an event that comes during the destruction finds no manager and gives 0.
Iop_Manager::~Iop_Manager() {
  if (pThisObj == this) pThisObj = nullptr;
}

// errorText must have room for kIopErrorTextSize characters and is written only on failure.
int Iop_Manager::OpenIopManager(const char* deviceName, char* errorText) {
  // Stands when an allocation throws, since the assignment below is then never reached.
  int result = IOP_E_OUTOFMEMORY;
  try {
    result = m_parts->Open(deviceName);
  } catch (const std::bad_alloc&) {
  }
  // A scanner that failed to open stays in place, so its object is still there for the text. It is
  // null when the failure came before the scanner was made.
  if (result != 0) win::CopyText({errorText, kIopErrorTextSize}, FormatErrorString(result, GetDeviceObject()));
  return result;
}

// The device is made only after the scanner has opened. Until then WithDevice gives its closed
// answer, also to events that the driver raises while it opens.
int Iop_Manager::Parts::Open(const char* deviceName) {
  if (enhance.InitImageEnhanceInterface() != 0) return IOP_E_OUTOFMEMORY;
  if (const int result = scanner.emplace(deviceName, ScanEventProc).Open(); result < 0) {
    // Like any small negative number, these two only look as if the driver had reported them.
    const bool isInterfaces = result == SCANIF_E_NOLIBRARY || result == SCANIF_E_NOEXPORT;
    // A code that the driver has already shown to the user goes out unchanged; any other failure
    // becomes IOP_E_SETUP.
    return IsReportedByDriver(result) && !isInterfaces ? result : IOP_E_SETUP;
  }
  device = std::make_unique<OpenDevice>(*this);
  if (const int failure = device->caps.InitCapability()) return failure;
  // Gives no result: the manager opens even when colour matching cannot be set up.
  OpenColourMatching(deviceName);
  return 0;
}

// Has three outcomes: a device without the colour matching mark gets the capability set to 0, a
// camera is left as it is, and any other device has its profile opened. The monitor's profile is
// read only after that has succeeded.
void Iop_Manager::Parts::OpenColourMatching(const char* deviceName) {
  if (!DeviceHasMark(deviceName, kColourMatchingMark)) {
    device->caps.SetNoSyn(XCAP_COLORMATCHING, 0u);
    return;
  }
  if (DeviceHasMark(deviceName, kCameraMark)) return;
  uint32_t profile = 0;
  if (enhance.OpenHuemark(ScannerDeviceName(*scanner).value_or("").c_str()) == 0 && ReadMonitorProfile(profile) == 0) {
    enhance.SetMonitorProfile(profile, "");
  }
}

// Does nothing without a device, so closing and disabling may call it in any state.
void Iop_Manager::Parts::EndScans() const {
  if (!device) return;
  device->finalScan.Stop();
  device->preview.Stop();
}

// Each step needs what the later ones take away: the scans use the window, and the window the capabilities.
void Iop_Manager::CloseIopManager() {
  Parts& parts = *m_parts;
  // Set before anything is torn down: from here on ScanEventProc no longer turns the driver's
  // errors into requests to close the window. A cancellation still does.
  parts.closing = true;
  parts.EndScans();
  parts.ui.Close();
  parts.ui.Unload();
  if (parts.scanner) parts.scanner->Close();
  // The device holds references to the scanner and so has to go first.
  parts.device.reset();
  parts.scanner.reset();
}

int Iop_Manager::EnableIop(HWND application, int showUI) {
  UiHost& ui = m_parts->ui;
  // Kept even when no device is open, because MessageOwner falls back on this window for error
  // boxes.
  ui.SetApplicationWindow(application);
  return m_parts->WithDevice(IOP_E_INTERNAL, [&](Parts::OpenDevice& device) {
    ScannerInterface& scanner = device.context.scanner;
    if (!showUI) {
      PrepareCommonControls();
      // Without a window of ours the driver's messages belong to the application's window.
      SetDriverOwnerWindow(scanner, application);
      return 0;
    }
    if (const int failure = ui.Open(device.context.IsCamera())) return m_parts->ErrorMessage(failure);
    // m_hwndUI is read only now, after the window has been opened.
    SetDriverOwnerWindow(scanner, m_hwndUI);
    TellDriver(scanner, DRVCTL_SETSAVESETTINGS, TRUE);
    TellDriver(scanner, DRVCTL_SETFRAMEUPDATE, FALSE);
    return 0;
  });
}

int Iop_Manager::DisableIop() {
  Parts& parts = *m_parts;
  const HWND application = parts.ui.ApplicationWindow();
  parts.EndScans();
  // On failure the driver keeps the owner window it has.
  if (const int failure = parts.ui.Close()) return parts.ErrorMessage(failure);
  // A message box whose owner is gone does not appear.
  if (parts.device) SetDriverOwnerWindow(*parts.scanner, application);
  if (application) SetForegroundWindow(application);
  return 0;
}

int Iop_Manager::AppWindowMsg(MSG message) { return m_parts->ui.PreTranslate(message); }

// Gives 0 as long as a message was handled, so a host calls again until it gets a negative value.
int Iop_Manager::PumpMessageLoop() {
  if (PumpOneMessage(nullptr, m_parts->device ? m_parts->device->finalScan.ProgressWindowHandle() : nullptr)) return 0;
  return m_hwndUI ? kIdleWithWindow : kIdleWithoutWindow;
}

void Iop_Manager::CloseUIRequest() { NotifyClients(IOPN_CLOSEUIREQUEST, 0); }

// Errors and cancellations become a close request and give 0; only changes of a value or a
// container reach the capability store, whose answer goes back to the driver. An event without a
// device gives 0.
int Iop_Manager::ScanEventProc(int event, unsigned long parameter) {
  if (!pThisObj) return 0;
  Parts& parts = *pThisObj->m_parts;
  const bool isError = event == SCANEVENT_FATALERROR || event == SCANEVENT_ERROR;
  if (event == SCANEVENT_CANCELLED || (isError && !parts.closing)) pThisObj->CloseUIRequest();
  if (event != SCANEVENT_VALUECHANGED && event != SCANEVENT_CONTAINERCHANGED) return 0;
  return parts.WithDevice(0, [&](Parts::OpenDevice& device) { return device.caps.OnDriverEvent(event, parameter); });
}

// Hands the code back unchanged, so that a caller can report and return in one expression. For 0
// it shows nothing.
int Iop_Manager::Parts::ErrorMessage(int code) {
  if (code != 0 && ShowErrorBox(code, MessageOwner())) manager.CloseUIRequest();
  return code;
}

// Prefers the driver's progress window. While a scan is active without one, the box gets no owner;
// otherwise it is the main window, or else the application's. The scanner is asked only when a
// device exists, since it may be absent without one.
HWND Iop_Manager::Parts::MessageOwner() {
  if (device) {
    if (const uint32_t progress = AskDriver(*scanner, DRVCTL_GETPROGRESSWINDOW)) {
      return reinterpret_cast<HWND>(progress);
    }
    if (AskDriver(*scanner, DRVCTL_GETSCANACTIVE)) return nullptr;
  }
  return ui.MainWindow() ? ui.MainWindow() : ui.ApplicationWindow();
}

// A failure is shown to the user as well as returned, whereas Unregister only returns it.
int Iop_Manager::Register(IopNotifyCallback callback) {
  return m_parts->ErrorMessage(m_parts->clients.Register(callback));
}

int Iop_Manager::Unregister(IopNotifyCallback callback) { return m_parts->clients.Unregister(callback); }

void Iop_Manager::NotifyClients(unsigned long code, unsigned long parameter) {
  m_parts->clients.Notify(code, parameter);
}

// Null before opening and after closing. The manager keeps ownership, and the pointer dies with
// CloseIopManager or the next opening.
ScannerInterface* Iop_Manager::GetDeviceObject() { return m_parts->scanner ? &*m_parts->scanner : nullptr; }

void Iop_Manager::SetApplicationName(const char* name) { win::CopyText(m_parts->applicationName, name); }

// Points into the manager's own buffer, so the text changes with the next SetApplicationName and
// ends with the manager.
const char* Iop_Manager::GetApplicationName() const { return m_parts->applicationName; }

/*
 * Hosts a device's own settings dialog inside the page. SetTab has to come first, because
 * OnInitDialog asks the device for the dialog of m_tab. After that the two sides talk by messages:
 * window handles are posted to the dialog, and status texts come back as UWM_DRIVERSTATUS.
 */
#include "pages/page_scan.h"

#include "brannock/device_page.h"
#include "brannock/scanner_interface.h"
#include "frame/main_frame.h"
#include "pages/page_ids.h"

namespace {

// In dialog units: as much as the smallest scanning window shows.
constexpr RECT kVisibleFrame = {0, 0, 167, 235};

constexpr UINT UWM_DRIVERFRAMEWINDOW = WM_USER + 111;

}  // namespace

CPageScan::CPageScan(CDwelDispatch& dispatch) : PropertyPage(IDD_PAGE_SCANNER), m_dispatch(dispatch) {}

void CPageScan::SetTab(int index) {
  m_tab = index;
  ScannerInterface* scanner = m_dispatch.Scanner();
  // Without a scanner or a list of names the title stays as it was. The index must lie within the
  // list.
  if (char** names = scanner ? scanner->GetDeviceTabNames() : nullptr) SetTitle(names[index]);
}

bool CPageScan::OnInitDialog() {
  const WindowRef frame = Item(IDC_DEVICE_FRAME);
  frame.Resize(ui::SizeOf(MapUnits(kVisibleFrame)));
  if (ScannerInterface* scanner = m_dispatch.Scanner()) {
    m_deviceDialog = scanner->CreateUserInterface(frame.Handle(), m_tab);
  }
  return true;
}

void CPageScan::PassTabFocus(HWND tabControl) const {
  m_deviceDialog.Post(UWM_DRIVERTABFOCUS, reinterpret_cast<WPARAM>(GetFocus()), reinterpret_cast<LPARAM>(tabControl));
}

void CPageScan::PassFrameWindow() const {
  m_deviceDialog.Post(UWM_DRIVERFRAMEWINDOW, reinterpret_cast<WPARAM>(m_dispatch.Frame().Handle()));
}

LRESULT CPageScan::OnMessage(const ui::Message& message) {
  if (message.id == UWM_DRIVERSTATUS) {
    // The text is read through the pointer, so it must still exist when the message is handled.
    if (message.lParam) m_dispatch.Frame().SetStatusText(reinterpret_cast<const char*>(message.lParam));
    return 0;
  }
  if (message.id == WM_DESTROY) m_deviceDialog = {};
  return PropertyPage::OnMessage(message);
}

// The library's one export, and the life of the dialog that it makes. There is one dialog at a time.
#include "brannock/device_page.h"

#include <commctrl.h>

#include <optional>

#include "settings_page.h"
#include "tool_tips.h"
#include "ui/dialog.h"
#include "ui/resources.h"

namespace {

// The dialog's controls and the driver's settings are the page's state; this object only routes the messages.
class DevicePageDialog : public ui::Dialog {
 public:
  explicit DevicePageDialog(ScannerInterface& scanner) : Dialog(IDD_DEVICE_PAGE), m_scanner(scanner) {}

 protected:
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;

 private:
  DevicePage Page() const { return {*this, m_scanner}; }
  void FocusControl(ui::WindowRef control) const;
  void TabNavigate(HWND hadFocus, HWND tabControl) const;
  void LoadScaleEnds();

  ScannerInterface& m_scanner;
  ui::ControlBitmaps m_bitmaps;
};

std::optional<DevicePageDialog> g_page;

void DevicePageDialog::FocusControl(ui::WindowRef control) const {
  if (control.Exists()) Post(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.Handle()), TRUE);
}

// The dialog manager has dealt with the key already, but it would go round inside the page and never enter it.
void DevicePageDialog::TabNavigate(HWND hadFocus, HWND tabControl) const {
  const HWND first = GetNextDlgTabItem(m_handle, nullptr, FALSE);
  const HWND last = GetNextDlgTabItem(m_handle, first, TRUE);
  const bool backwards = ui::IsKeyDown(VK_SHIFT);
  if (hadFocus == tabControl) {
    Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(backwards ? last : first), LPARAM{TRUE});
  } else if (hadFocus == (backwards ? first : last)) {
    SetFocus(tabControl);
  }
}

// A child this deep is not told when the system's colours change, so the pictures are made anew at each paint.
void DevicePageDialog::LoadScaleEnds() {
  m_bitmaps.Set(Item(IDC_THRESHOLD_LEFT_END), IDB_THRESHOLD_LEFT_END);
  m_bitmaps.Set(Item(IDC_THRESHOLD_RIGHT_END), IDB_THRESHOLD_RIGHT_END);
}

LRESULT DevicePageDialog::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_INITDIALOG:
      // Unlike other child dialogs, the page takes the first focus when it is made.
      InitDevicePage(Page());
      return TRUE;
    case WM_PAINT:
      LoadScaleEnds();
      PaintDevicePage(Page());
      return 0;
    case WM_HSCROLL:
      OnThresholdMoved(Page());
      return 0;
    case UWM_DRIVERFOCUSITEM:
      FocusControl(Item(message.lParam));
      return 0;
    case UWM_DRIVERTABFOCUS:
      TabNavigate(reinterpret_cast<HWND>(message.wParam), reinterpret_cast<HWND>(message.lParam));
      return 0;
    case WM_DESTROY:
      DestroyDeviceToolTips();
      m_bitmaps.Clear();
      break;
  }
  return Dialog::OnMessage(message);
}

bool DevicePageDialog::OnCommand(int id, int code) {
  OnDeviceDlgCommand(Page(), id, code);
  return true;
}

std::optional<LRESULT> DevicePageDialog::OnNotify(NMHDR& header) {
  if (header.code == TTN_NEEDTEXTA) OnToolTipNeedText(header);
  return std::nullopt;
}

}  // namespace

extern "C" __declspec(dllexport) HWND CreateUserInterface(HWND parent, int index, ScannerInterface* scanner) {
  // The driver has one page.
  if (index != 0 || !scanner) return nullptr;
  g_page.reset();
  InitCommonControls();
  DevicePageDialog& page = g_page.emplace(*scanner);
  if (!page.CreateModeless(parent)) return nullptr;

  CreateDeviceToolTips(page);
  const RECT area = ui::WindowRef(parent).ClientRect();
  MoveWindow(page.Handle(), 0, 0, area.right, area.bottom, FALSE);
  ShowWindow(page.Handle(), SW_SHOWNORMAL);
  return page.Handle();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_DETACH) g_page.reset();
  return TRUE;
}

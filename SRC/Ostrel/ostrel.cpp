// The library's one export, and the life of the dialog that it makes. There is one dialog at a time.
#include "brannock/device_page.h"

#include <commctrl.h>

#include <exception>

#include "settings_page.h"
#include "tool_tips.h"
#include "ui/resources.h"
#include "win/module.h"

namespace {

struct PageState {
  ScannerInterface* scanner = nullptr;
  HWND dialog = nullptr;
  ui::ControlBitmaps bitmaps;
} g_page;

void FocusControl(ui::WindowRef dialog, ui::WindowRef control) {
  if (control.Exists()) dialog.Post(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.Handle()), TRUE);
}

void FocusControlById(ui::WindowRef dialog, int id) { FocusControl(dialog, dialog.Item(id)); }

// The dialog manager has dealt with the key already, but it would go round inside the page and never enter it.
void TabNavigate(ui::WindowRef dialog, HWND hadFocus, HWND tabControl) {
  const HWND first = GetNextDlgTabItem(dialog.Handle(), nullptr, FALSE);
  const HWND last = GetNextDlgTabItem(dialog.Handle(), first, TRUE);
  const bool backwards = ui::IsKeyDown(VK_SHIFT);
  if (hadFocus == tabControl) {
    dialog.Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(backwards ? last : first), LPARAM{TRUE});
  } else if (hadFocus == (backwards ? first : last)) {
    SetFocus(tabControl);
  }
}

// A child this deep is not told when the system's colours change, so the pictures are made anew at each paint.
void LoadScaleEnds(ui::WindowRef dialog) {
  g_page.bitmaps.Set(dialog.Item(IDC_THRESHOLD_LEFT_END), IDB_THRESHOLD_LEFT_END);
  g_page.bitmaps.Set(dialog.Item(IDC_THRESHOLD_RIGHT_END), IDB_THRESHOLD_RIGHT_END);
}

INT_PTR CALLBACK DeviceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
  const DevicePage page{dialog, *g_page.scanner};
  switch (message) {
    case WM_INITDIALOG:
      g_page.dialog = dialog;
      InitDevicePage(page);
      return TRUE;
    case WM_PAINT:
      LoadScaleEnds(dialog);
      PaintDevicePage(page);
      return TRUE;
    case WM_COMMAND:
      OnDeviceDlgCommand(page, LOWORD(wParam), HIWORD(wParam));
      break;
    case WM_HSCROLL:
      OnThresholdMoved(page);
      break;
    case WM_NOTIFY:
      if (auto* header = reinterpret_cast<NMHDR*>(lParam); header->code == TTN_NEEDTEXTA) OnToolTipNeedText(*header);
      break;
    case UWM_DRIVERFOCUSITEM:
      FocusControlById(dialog, lParam);
      break;
    case UWM_DRIVERTABFOCUS:
      TabNavigate(dialog, reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam));
      break;
    case WM_DESTROY:
      DestroyDeviceToolTips();
      g_page.bitmaps.Clear();
      g_page.dialog = nullptr;
      break;
  }
  return FALSE;
} catch (const std::exception&) {
  return FALSE;
}

struct DialogRow {
  const char* templateName;
  DLGPROC procedure;
};

constexpr DialogRow kDialogs[] = {{"ostrel", DeviceDlgProc}};

void DestroyPage() {
  if (g_page.dialog) DestroyWindow(g_page.dialog);
}

}  // namespace

extern "C" __declspec(dllexport) HWND CreateUserInterface(HWND parent, int index, ScannerInterface* scanner) {
  if (index < 0 || index >= std::ssize(kDialogs) || !scanner) return nullptr;
  DestroyPage();
  g_page.scanner = scanner;
  InitCommonControls();
  const HWND dialog = CreateDialogA(win::ThisModule(), kDialogs[index].templateName, parent, kDialogs[index].procedure);
  if (!dialog) return nullptr;

  CreateDeviceToolTips(dialog);
  const RECT area = ui::WindowRef(parent).ClientRect();
  MoveWindow(dialog, 0, 0, area.right, area.bottom, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_DETACH) {
    RemoveToolTipHook();
    DestroyPage();
  }
  return TRUE;
}

#include "progress/progress_window_class.h"

#include <commctrl.h>

#include <optional>

#include "scan/scan_control.h"
#include "win/gdi.h"
#include "win/module.h"

namespace {

constexpr char kClassName[] = "ZelProgressWindow1";

Driver* served = nullptr;
CancelWait cancelWait;
std::optional<win::WindowClass> progressClass;

// The place is in dialog units.
void AddControl(HWND window, const char* kind, const std::string& text, DWORD style, int id, RECT place) {
  const LONG unit = GetDialogBaseUnits();
  const auto x = [&](int units) { return units * LOWORD(unit) / 4; };
  const auto y = [&](int units) { return units * HIWORD(unit) / 8; };
  CreateWindowA(kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, x(place.left), y(place.top),
                x(place.right - place.left), y(place.bottom - place.top), window, reinterpret_cast<HMENU>(id),
                win::ThisModule(), nullptr);
}

void AddControls(HWND window) {
  AddControl(window, WC_STATICA, win::LoadText(IDS_TRANSFERRING_PAGE), 0, IDC_TRANSFER_LABEL, {20, 10, 86, 20});
  AddControl(window, WC_STATICA, "0", 0, IDC_TRANSFER_PAGE, {86, 10, 106, 20});
  AddControl(window, WC_STATICA, "0 %", 0, IDC_TRANSFER_PERCENT, {38, 23, 62, 36});
  AddControl(window, PROGRESS_CLASSA, "", WS_BORDER, IDC_TRANSFER_BAR, {63, 23, 183, 36});
  AddControl(window, WC_STATICA, "", SS_ETCHEDHORZ, -1, {7, 43, 183, 44});
  AddControl(window, WC_BUTTONA, win::LoadText(IDS_CANCEL), 0, IDCANCEL, {70, 49, 120, 63});
}

LRESULT CALLBACK ProgressWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
  Progress& progress = served->progress;
  switch (message) {
    case WM_CREATE:
      AddControls(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) cancelWait.OnCancel(window, progress.State());
      ShowProgressNumber(window, LOWORD(wParam), progress.State());
      return 0;
    case WM_TIMER:
      if (cancelWait.IsOverdue(window, progress.State())) {
        served->client.Notify(SCANEVENT_CANCELLED);
        StopScan(*served);
      }
      return 0;
    case UWM_CLOSEPROGRESS:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      if (progress.Window() == window) progress.SetWindow(nullptr);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
} catch (...) {
  return 0;
}

WNDCLASSA Description() {
  WNDCLASSA description{};
  description.style = CS_GLOBALCLASS;
  description.lpfnWndProc = ProgressWindowProc;
  description.hInstance = win::ThisModule();
  description.hCursor = LoadCursor(nullptr, IDC_ARROW);
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  description.lpszClassName = kClassName;
  return description;
}

}  // namespace

void RegisterProgressClass(Driver& driver) {
  InitCommonControls();
  served = &driver;
  if (!progressClass || !*progressClass) progressClass.emplace(Description());
}

void UnregisterProgressClass() { progressClass.reset(); }

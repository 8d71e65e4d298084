/*
 * Registers a window class whose windows show a transfer's progress and take the user's Cancel.
 * Each window gets a ProgressPanel of its own, but they all act on the one Driver in `served`,
 * which must be set before a window is made and must outlive it. Cancel is handed to a CancelWait;
 * timer messages ask it whether the wait is overdue, and if so the scan is stopped from here.
 */
#include "progress/progress_window_class.h"

#include <commctrl.h>

#include <array>
#include <new>
#include <optional>

#include "scan/scan_control.h"
#include "ui/window.h"
#include "win/gdi.h"
#include "win/module.h"

namespace {

// Clients make their windows by this name, so it cannot change without them.
constexpr char kClassName[] = "ZelProgressWindow1";
constexpr int kNoText = 0;

struct ControlRow {
  const char* kind;
  int textId;  // or kNoText for `text`
  const char* text;
  DWORD style;
  int id;
  RECT place;  // in dialog units
};

constexpr ControlRow kControls[] = {
    {WC_STATICA, IDS_TRANSFERRING_PAGE, "", 0, IDC_TRANSFER_LABEL, {20, 10, 86, 20}},
    {WC_STATICA, kNoText, "0", 0, IDC_TRANSFER_PAGE, {86, 10, 106, 20}},
    {WC_STATICA, kNoText, "0 %", 0, IDC_TRANSFER_PERCENT, {38, 23, 62, 36}},
    {PROGRESS_CLASSA, kNoText, "", WS_BORDER, IDC_TRANSFER_BAR, {63, 23, 183, 36}},
    {WC_STATICA, kNoText, "", SS_ETCHEDHORZ, -1, {7, 43, 183, 44}},
    {WC_BUTTONA, IDS_CANCEL, "", 0, IDCANCEL, {70, 49, 120, 63}},
};

Driver* served = nullptr;
std::optional<win::WindowClass> progressClass;

// Width and height are scaled by themselves and then added, so equal controls stay equal wherever
// rounding puts their corners. With base units of 8 by 16, {63, 23, 183, 36} becomes {126, 46,
// 366, 72}.
RECT InPixels(RECT units) {
  const LONG unit = GetDialogBaseUnits();
  const auto x = [&](int value) { return value * LOWORD(unit) / 4; };
  const auto y = [&](int value) { return value * HIWORD(unit) / 8; };
  const int left = x(units.left), top = y(units.top);
  return {left, top, left + x(units.right - units.left), top + y(units.bottom - units.top)};
}

// One object for each window that a client makes of the class. It lives from the window's first message to its last.
class ProgressPanel : public ui::Window {
 public:
  static LRESULT CALLBACK ClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;

 private:
  void AddControls();

  CancelWait m_cancelWait;
  std::array<ui::Window, std::size(kControls)> m_controls;
};

// The class's own procedure answers the first message and the last; everything between reaches the object.
LRESULT CALLBACK ProgressPanel::ClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* const panel = new (std::nothrow) ProgressPanel;
    // FALSE makes the creation of the window fail, so no window goes on without its panel.
    if (!panel) return FALSE;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
    panel->Adopt(window);
  } else if (message == WM_NCDESTROY) {
    delete reinterpret_cast<ProgressPanel*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A control has the same index in m_controls as in kControls, and the array takes its size from
// the table, so a new control needs only a new row.
void ProgressPanel::AddControls() {
  for (std::size_t index = 0; index < std::size(kControls); ++index) {
    const ControlRow& row = kControls[index];
    m_controls[index].Create({.className = row.kind,
                              .name = row.textId == kNoText ? row.text : win::LoadText(row.textId),
                              .style = WS_CHILD | WS_VISIBLE | row.style,
                              .rect = InPixels(row.place),
                              .parent = *this,
                              .id = row.id});
  }
}

bool ProgressPanel::OnCommand(int id, int) {
  Progress& progress = served->progress;
  if (id == IDCANCEL) m_cancelWait.OnCancel(m_handle, progress.State());
  ShowProgressNumber(m_handle, id, progress.State());
  return true;
}

LRESULT ProgressPanel::OnMessage(const ui::Message& message) {
  Progress& progress = served->progress;
  switch (message.id) {
    case WM_CREATE:
      AddControls();
      return 0;
    case WM_TIMER:
      if (m_cancelWait.IsOverdue(m_handle, progress.State())) {
        // The client is told first, because StopScan closes the device and the progress display
        // and clears the batch.
        served->client.Notify(SCANEVENT_CANCELLED);
        StopScan(*served);
      }
      return 0;
    case UWM_CLOSEPROGRESS:
      // Windows lets only the thread that made a window destroy it, so other threads have to ask
      // by message.
      Destroy();
      return 0;
    case WM_DESTROY:
      // Another window may have been set since; that one must stay.
      if (progress.Window() == m_handle) progress.SetWindow(nullptr);
      return 0;
    default:
      return Window::OnMessage(message);
  }
}

WNDCLASSA Description() {
  WNDCLASSA description{};
  // A global class can be used by other modules of the process, as the client's code is one.
  description.style = CS_GLOBALCLASS;
  description.lpfnWndProc = ProgressPanel::ClassProcedure;
  description.hInstance = win::ThisModule();
  description.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour stands in for a brush only as its index plus one.
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  description.lpszClassName = kClassName;
  return description;
}

}  // namespace

void RegisterProgressClass(Driver& driver) {
  InitCommonControls();
  served = &driver;
  // A registration that failed leaves an object that tests false, and is tried again on the next
  // call.
  if (!progressClass || !*progressClass) progressClass.emplace(Description());
}

void UnregisterProgressClass() { progressClass.reset(); }

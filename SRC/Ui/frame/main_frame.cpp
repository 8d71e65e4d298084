// The frame's life, messages and commands. Its busy state and idle work are in main_frame_state.cpp.
#include "frame/main_frame.h"

#include "frame/about_box.h"
#include "frame/frame_ids.h"
#include "frame/messages.h"
#include "ui/resources.h"
#include "win/text.h"

namespace {

using Kind = ui::ToolButton::Kind;

// Makes the window and its parts, hands messages and commands on to them, and takes everything
// down again. Open creates the window, and Build runs inside that creation, at WM_CREATE; the view
// is filled and a first idle pass made before anything is shown. m_up turns true as Open's last
// step and false in OnDestroy, and SavePlacement works only in between. A wish to close goes to
// the manager as a request, while Close does the destroying.
constexpr ui::ToolButton kToolButtons[] = {
    {ID_CLEAR_PREVIEW},
    ui::kToolSeparator,
    {ID_CROP_TOOL, Kind::Radio},
    {ID_MOVE_TOOL, Kind::Radio},
    {ID_ZOOM_TOOL, Kind::Radio},
    ui::kToolSeparator,
    {ID_INVERT},
    {ID_MIRROR},
    ui::kToolSeparator,
    {ID_ROTATE_LEFT},
    {ID_ROTATE_RIGHT},
    ui::kToolSeparator,
    {ID_RULERS, Kind::Check},
    ui::kToolSeparator,
    {ID_HELP_FINDER},
};

constexpr int kIndicators[] = {ID_PANE_IMAGE_TYPE, ID_PANE_RESOLUTION, ID_PANE_WIDTH, ID_PANE_HEIGHT,
                               ID_PANE_IMAGE_SIZE};
constexpr int kLeastMessageWidth = 100;

constexpr UINT_PTR kIdleTimer = 345;
constexpr UINT kIdleIntervalMs = 250;

}  // namespace

// Members are built in the order of their declaration. m_dispatch has to stay the first of these
// four, because the settings take the driver's name from it and the view and the sheet are handed
// it.
CMainFrame::CMainFrame(Iop_Manager& manager)
    : m_dispatch(*this, manager), m_settings(m_dispatch.DriverName()), m_view(m_dispatch), m_sheet(m_dispatch) {}

// The windows go while their objects are whole. A frame that was never closed cannot trust its manager any more.
CMainFrame::~CMainFrame() {
  m_dispatch.ForgetManager();
  Destroy();
}

bool CMainFrame::Open(HWND owner) {
  const CDwelDispatch::NotSaving opening(m_dispatch);
  const ui::OwnClass frameClass = {.name = "Lumetra",
                                   .style = CS_HREDRAW | CS_VREDRAW,
                                   .icon = ui::LoadIconResource(IDR_MAINFRAME),
                                   .cursor = LoadCursor(nullptr, IDC_ARROW),
                                   .background = ui::StockBrush(WHITE_BRUSH)};
  // Disabled until it is shown, or a page that takes the focus would activate the window unseen.
  const bool created = Create(frameClass, {.name = win::LoadText(IDS_APP_TITLE),
                                           .style = WS_OVERLAPPEDWINDOW | WS_DISABLED,
                                           .exStyle = WS_EX_APPWINDOW,
                                           .rect = m_settings.ReadPlacement(),
                                           .parent = owner});
  if (!created) return false;

  m_view.OnInitialUpdate();
  OnIdle();
  Enable();
  ShowWindow(m_handle, SW_SHOWNORMAL);
  SetForegroundWindow(m_handle);
  // SavePlacement ignored the sizes and moves of the creation because m_up was still false, so the
  // place is stored once here.
  m_settings.WritePlacement(ScreenRect());
  m_up = true;
  return true;
}

bool CMainFrame::Build() {
  const bool built =
      m_view.CreateModeless(*this) &&
      m_toolBar.CreateIn(*this, IDC_TOOLBAR, IDR_MAINFRAME, kToolButtons, win::LoadText(IDS_TOOLBAR_TITLE)) &&
      m_statusBar.CreateIn(*this, IDC_STATUS_BAR, kIndicators, kLeastMessageWidth) && m_sheet.CreateModeless(*this);
  if (!built) return false;
  SetPanes(m_view, m_sheet, m_sheet.DockedWidth());

  ExtendSystemMenu();
  // The timer drives OnIdle four times a second, whether or not there is input, so a timer that
  // cannot be set counts as a failed build.
  return SetTimer(m_handle, kIdleTimer, kIdleIntervalMs, nullptr) != 0;
}

// The preview's state is dropped before the windows go, and the manager is forgotten only after
// them, the other way round from the destructor.
void CMainFrame::Close() {
  m_view.DropPreviewState();
  Destroy();
  m_dispatch.ForgetManager();
}

void CMainFrame::ExtendSystemMenu() const {
  const HMENU menu = GetSystemMenu(m_handle, FALSE);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, ID_SYSTEM_SHOW_TOOLBAR, win::LoadText(IDS_MENU_SHOW_TOOLBAR).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, ID_SYSTEM_ABOUT, win::LoadText(IDS_MENU_ABOUT).c_str());
}

void CMainFrame::SetPaneText(int indicator, const std::string& text) { m_statusBar.SetIndicator(indicator, text); }

// Without a string the bare number is shown, even -1. With one, -1 means that there is no number
// and the string stands alone, while 300 gives "300", a space and the string.
void CMainFrame::SetPaneNumber(int indicator, int number, int stringId) {
  constexpr int kNoNumber = -1;
  if (stringId == 0) return SetPaneText(indicator, std::to_string(number));
  const std::string text = win::LoadText(stringId);
  SetPaneText(indicator, number == kNoNumber ? text : win::Format("%d %s", number, text.c_str()));
}

void CMainFrame::SetStatusText(const std::string& text) { m_statusBar.SetMessage(text); }

DWORD CMainFrame::GetDriverRegDword(const char* name, DWORD fallback) const { return m_settings.Read(name, fallback); }

void CMainFrame::SetDriverRegDword(const char* name, DWORD value) const {
  const DWORD error = m_settings.Write(name, value);
  if (error != ERROR_SUCCESS && m_up) m_dispatch.ShowSystemError(error);
}

void CMainFrame::SavePlacement() {
  if (!m_up || IsIconic(m_handle)) return;
  const DWORD error = m_settings.WritePlacement(ScreenRect());
  // A drag sends many WM_MOVE messages, so the flag lets only the first failure of this frame
  // raise a message. The exchange comes after the test of the error, or a success would use it up.
  if (error != ERROR_SUCCESS && !std::exchange(m_placementFailureShown, true)) m_dispatch.ShowSystemError(error);
}

// A window that is closed while maximised comes back at its normal size.
void CMainFrame::OnDestroy() {
  // Clearing m_up here also stops SavePlacement for messages that arrive during the rest of the
  // destruction. A window whose Open failed never had it set and stores nothing.
  if (!std::exchange(m_up, false)) return;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(m_handle, &placement);
  // SavePlacement stored the maximised rectangle at WM_SIZE, and the normal one now replaces it. A
  // minimised window keeps what was stored before it was minimised.
  if (!IsIconic(m_handle)) m_settings.WritePlacement(IsZoomed(m_handle) ? placement.rcNormalPosition : ScreenRect());
}

LRESULT CMainFrame::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_CREATE:
      // -1 makes CreateWindowEx destroy the window and return null, so one part that cannot be
      // made ends the whole opening.
      return Build() ? 0 : -1;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_CLOSE:
      RequestClose();
      return 0;
    case WM_SIZE:
    case WM_MOVE:
      FrameWindow::OnMessage(message);
      SavePlacement();
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(message.lParam)->ptMinTrackSize =
          ui::BottomRight(ui::RectAt({}, LeastWindowSize()));
      return 0;
    case WM_QUERYNEWPALETTE:
      return RealizeHalftonePalette();
    case WM_PALETTECHANGED:
      // wParam names the window that realised its palette. Answering a change of the frame's own
      // could set off the next one without end.
      if (!IsOrContains(reinterpret_cast<HWND>(message.wParam))) RealizeHalftonePalette();
      return 0;
    case WM_SYSCOLORCHANGE:
      m_sheet.ReloadBitmaps();
      break;
    case WM_INITMENU:
      // The item is grey while the bar is shown, so from the menu the toggle in OnSystemCommand
      // can only bring the bar back.
      EnableMenuItem(GetSystemMenu(m_handle, FALSE), ID_SYSTEM_SHOW_TOOLBAR,
                     m_toolBar.IsBarShown() ? MF_GRAYED : MF_ENABLED);
      break;
    case WM_SYSCOMMAND:
      if (OnSystemCommand(LOWORD(message.wParam))) return 0;
      break;
    case WM_TIMER:
      OnIdle();
      return 0;
    case UWM_BUSYCHANGED:
      ApplyBusyState(message.wParam);
      return 0;
    case UWM_MANAGERNOTICE:
      OnManagerNotice(message.wParam, message.lParam);
      return 0;
    case UWM_ABOUTCLOSED:
      if (m_view.Preview().HasImage()) m_view.Preview().Repaint(false);
      return 0;
  }
  return FrameWindow::OnMessage(message);
}

bool CMainFrame::OnCommand(int id, int code) {
  const bool scanning = m_busy || m_view.IsPreviewing();
  switch (id) {
    case IDCANCEL:
      if (scanning) m_view.OnCancel();
      return true;
    case ID_ESCAPE:
      // One press undoes one thing: the running scan first, then a crop that AbandonCrop gives up,
      // and only when that reports false the selection.
      if (scanning) {
        m_view.OnCancel();
      } else if (!m_view.Preview().AbandonCrop()) {
        m_view.ClearSelection();
      }
      return true;
    case ID_PRESS_FOCUSED:
      if (scanning) {
        m_view.OnCancel();
      } else if (m_view.IsOrContains(Focused())) {
        m_view.PressButton(Focused().Id());
      }
      return true;
    case ID_CLEAR_SELECTION:
      if (!scanning) m_view.ClearSelection();
      return true;
    case ID_HELP:
    case ID_HELP_FINDER:
      m_dispatch.ShowHelp();
      return true;
    default:
      return FrameWindow::OnCommand(id, code);
  }
}

bool CMainFrame::PreTranslate(MSG& message) { return m_sheet.TranslateKeys(message); }

bool CMainFrame::OnSystemCommand(int id) {
  if (id == ID_SYSTEM_ABOUT) {
    CAboutDlg().RunModal(*this);
    Post(UWM_ABOUTCLOSED);
  } else if (id == ID_SYSTEM_SHOW_TOOLBAR) {
    m_toolBar.ShowBar(!m_toolBar.IsBarShown());
  }
  return id == ID_SYSTEM_ABOUT || id == ID_SYSTEM_SHOW_TOOLBAR;
}

bool CMainFrame::RealizeHalftonePalette() {
  const bool changed = m_dispatch.RealizeHalftonePalette(win::WindowDc(m_handle)) > 0;
  if (changed) Invalidate();
  return changed;
}

// The window stays until the application answers by disabling the source. Cancel lets messages through, so the manager
// may be gone after it.
void CMainFrame::RequestClose() {
  if (Iop_Manager* const manager = m_dispatch.GetManager()) manager->Cancel();
  if (Iop_Manager* const manager = m_dispatch.GetManager()) manager->CloseUIRequest();
}

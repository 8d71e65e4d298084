// The life of the user-interface library.
#include "host/ui_host.h"

#include "tarrock/iop_manager.h"
#include "win/memory.h"
#include "win/module.h"

namespace {

constexpr char kScannerWindowFile[] = "fenwyn.dll";
constexpr char kCameraWindowFile[] = "dravik.dll";

}  // namespace

int UiHost::Open(bool forCamera) {
  m_entry = nullptr;
  m_library = win::Library::LoadFrom(win::PathBesideModule(forCamera ? kCameraWindowFile : kScannerWindowFile));
  if (!m_library) return IOP_E_UINOTFOUND;
  UiEntryProc* const entry = m_library.Find<UiEntryProc>("UI_Entry");
  if (!entry || !win::IsCallable(entry)) return IOP_E_NOUIENTRY;
  m_entry = entry;

  if (Send(UI_ATTACH, 0, &m_manager) != UI_OK) return IOP_E_UIINIT;
  if (Send(UI_CREATE, 0, m_application) != UI_OK) return IOP_E_SHOWUI;
  m_windowMade = true;
  HWND window = nullptr;
  if (Send(UI_GETHWND, 0, &window) != UI_OK) return IOP_E_SHOWUI;
  m_manager.m_hwndUI = window;
  return 0;
}

// A window that was never made has nothing to close, and says so; that failure has been shown already.
int UiHost::Close() {
  if (Send(UI_CLOSE) != UI_OK && m_windowMade) return IOP_E_CLOSEUI;
  Unload();
  return 0;
}

void UiHost::Unload() {
  m_entry = nullptr;
  m_windowMade = false;
  m_manager.m_hwndUI = nullptr;
  m_library.Reset();
}

HWND UiHost::MainWindow() const { return m_manager.m_hwndUI; }

int UiHost::Send(int message, int wParam, void* lParam) const {
  UiEntryProc* const entry = m_entry;
  return entry ? entry(message, wParam, lParam) : UI_OK;
}

// The library stays loaded, as its window classes stay registered.
void PrepareCommonControls() {
  const HMODULE controls = win::Library::Load("comctl32.dll").Release();
  if (const auto initialize = win::Library::Find<void WINAPI()>(controls, "InitCommonControls")) initialize();
}

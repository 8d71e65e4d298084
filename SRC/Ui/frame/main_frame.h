// The scanning window: toolbar, status bar, the property sheet on the right and the form view in the rest. It owns all
// the parts of one opening, so nothing is left over for the next.
#pragma once

#include <atomic>
#include <string>

#include "frame/dispatch.h"
#include "frame/form_view.h"
#include "frame/image_size.h"
#include "frame/sheet.h"
#include "frame/window_settings.h"
#include "ui/frame_window.h"

class CMainFrame : public ui::FrameWindow {
 public:
  explicit CMainFrame(Iop_Manager& manager);
  ~CMainFrame() override;

  CDwelView& View() { return m_view; }
  ToviSheet& Sheet() { return m_sheet; }

  bool Open(HWND owner);
  // Gives the manager back as it would be without the preview, and destroys the windows.
  void Close();
  bool IsUp() const { return m_up; }
  bool IsOwnThread() const { return GetCurrentThreadId() == m_threadId; }

  // These two may be called on any thread. On another than the window's they leave the work to that one.
  void SetBusyState(bool busy);
  void OnManagerNotice(unsigned code, unsigned capability);
  bool IsBusy() const { return m_busy; }

  void SetToolState(ToolState tool);
  void SetToolButton(ToolState tool, bool down);

  // `indicator` is one of ID_PANE_*.
  void SetPaneText(int indicator, const std::string& text);
  void SetPaneNumber(int indicator, int number, int stringId);
  void SetStatusText(const std::string& text);

  // The window's own settings, kept per driver. A failed write is shown once the window is up.
  DWORD GetDriverRegDword(const char* name, DWORD fallback) const;
  void SetDriverRegDword(const char* name, DWORD value) const;

  void OnIdle() override;

 protected:
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  bool PreTranslate(MSG& message) override;
  bool IsCommandEnabled(int id) override;

 private:
  bool Build();
  void ExtendSystemMenu() const;
  bool OnSystemCommand(int id);
  bool RealizeHalftonePalette();
  void RequestClose();
  void SavePlacement();
  void OnDestroy();

  void ApplyBusyState(bool busy);
  void FinishScan();
  void UpdateCropAvailability();

  const DWORD m_threadId = GetCurrentThreadId();
  CDwelDispatch m_dispatch;
  WindowSettings m_settings;
  CDwelView m_view;
  ToviSheet m_sheet;

  bool m_up = false;
  bool m_cropAvailable = true;
  ImageSize m_imageSize;
  bool m_placementFailureShown = false;
  std::atomic<bool> m_busy = false;
  // A scan has ended and the window's thread has not dealt with it yet.
  std::atomic<bool> m_scanEnded = false;
};

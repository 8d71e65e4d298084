// The manager's own progress window, for a driver that has no progress dialog.
#pragma once

#include <functional>

#include "win/gdi.h"

class ProgressWindow {
 public:
  ProgressWindow(HWND owner, std::function<void()> onCancel);
  ~ProgressWindow() { Close(); }

  HWND Handle() const { return m_window; }
  void SetPercent(int percent) const;
  void Close() const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static WNDCLASSA Description();
  void LayOut(HWND owner) const;

  std::function<void()> m_onCancel;
  win::WindowClass m_class;
  HWND m_formerFocus = GetFocus();
  HWND m_window = nullptr;
};

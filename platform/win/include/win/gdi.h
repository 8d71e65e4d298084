// Scoped device contexts and selections, and window classes that go with their owner.
#pragma once

#include <string>

#include "win/handles.h"

namespace win {

// The client area of a window, or with null the screen.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : m_window(window), m_context(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() { ReleaseDC(m_window, m_context); }
  operator HDC() const { return m_context; }

 private:
  HWND m_window;
  HDC m_context;
};

class PaintDc {
 public:
  explicit PaintDc(HWND window) : m_window(window) { BeginPaint(window, &m_paint); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  ~PaintDc() { EndPaint(m_window, &m_paint); }
  operator HDC() const { return m_paint.hdc; }
  const RECT& Dirty() const { return m_paint.rcPaint; }

 private:
  HWND m_window;
  PAINTSTRUCT m_paint{};
};

class [[nodiscard]] Selection {
 public:
  Selection(HDC context, HGDIOBJ object) : m_context(context), m_previous(SelectObject(context, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(m_context, m_previous); }

 private:
  HDC m_context;
  HGDIOBJ m_previous;
};

// Windows keeps a library's classes registered after the library is freed, pointing at code that is gone. Owners may
// share a class by its name: each unregisters it at its end, which fails while a window of the class remains, so the
// last of them succeeds.
class WindowClass {
 public:
  explicit WindowClass(const WNDCLASSA& description)
      : m_module(description.hInstance),
        m_name(description.lpszClassName),
        m_registered(RegisterClassA(&description) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {}
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  ~WindowClass() {
    if (m_registered) UnregisterClassA(m_name.c_str(), m_module);
  }
  explicit operator bool() const { return m_registered; }
  const char* Name() const { return m_name.c_str(); }

 private:
  HINSTANCE m_module;
  std::string m_name;
  bool m_registered;
};

}  // namespace win

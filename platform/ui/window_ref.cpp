// The operations of a window handle. Several of the system's calls take a null handle to mean the screen, every window
// or the thread, so those are guarded.
#include "ui/window.h"
#include "win/text.h"

namespace ui {

// IsChild finds descendants at any depth, and a window counts as part of itself. Without Exists()
// two null handles would compare equal and pass for containment.
bool WindowRef::IsOrContains(WindowRef other) const {
  return Exists() && (other.m_handle == m_handle || IsChild(m_handle, other.m_handle));
}

// SendMessageA returns only after the window procedure has, so the result is the window's own
// answer, or 0 when there is no window.
LRESULT WindowRef::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return Exists() ? SendMessageA(m_handle, message, wParam, lParam) : 0;
}

// Because sending waits, the data need only live through the call.
LRESULT WindowRef::Send(UINT message, WPARAM wParam, const void* data) const {
  return Send(message, wParam, reinterpret_cast<LPARAM>(data));
}

// With a null handle the message would land in the calling thread's own queue.
void WindowRef::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (const HWND handle = m_handle) PostMessageA(handle, message, wParam, lParam);
}

std::string WindowRef::Text() const { return win::WindowText(m_handle); }

void WindowRef::SetText(const std::string& text) const { SetWindowTextA(m_handle, text.c_str()); }

HFONT WindowRef::Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

// The window does not take ownership, so the font must live for as long as the window uses it.
void WindowRef::SetFont(HFONT font) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

DWORD WindowRef::Style() const { return GetWindowLongA(m_handle, GWL_STYLE); }

void WindowRef::Focus() const {
  if (Exists()) SetFocus(m_handle);
}

RECT WindowRef::ClientRect() const {
  RECT rect = {};
  GetClientRect(m_handle, &rect);
  return rect;
}

RECT WindowRef::ScreenRect() const {
  RECT rect = {};
  GetWindowRect(m_handle, &rect);
  return rect;
}

// Only the corner is converted and the size is carried over: a window at 300, 200 on the screen
// lands at 50, 50 in one whose client area starts at 250, 150.
RECT WindowRef::RectIn(WindowRef other) const {
  const RECT rect = ScreenRect();
  POINT topLeft = TopLeft(rect);
  ScreenToClient(other.m_handle, &topLeft);
  return RectAt(topLeft, SizeOf(rect));
}

POINT WindowRef::CursorPosition() const {
  POINT point = {};
  GetCursorPos(&point);
  ScreenToClient(m_handle, &point);
  return point;
}

void WindowRef::Move(const RECT& rect) const {
  MoveWindow(m_handle, rect.left, rect.top, Width(rect), Height(rect), TRUE);
}

void WindowRef::MoveTo(POINT topLeft) const {
  // Without SWP_NOZORDER the null second argument would mean HWND_TOP and raise the window.
  SetWindowPos(m_handle, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowRef::Resize(SIZE size) const {
  SetWindowPos(m_handle, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowRef::BringToTop() const {
  SetWindowPos(m_handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WindowRef::Invalidate(bool erase) const {
  if (Exists()) InvalidateRect(m_handle, nullptr, erase);
}

void WindowRef::Invalidate(const RECT& rect, bool erase) const {
  if (Exists()) InvalidateRect(m_handle, &rect, erase);
}

void WindowRef::Update() const {
  if (Exists()) UpdateWindow(m_handle);
}

// UpdateWindow sends WM_PAINT only when some area is invalid, so the invalidation has to come
// first.
void WindowRef::Repaint(bool erase) const {
  Invalidate(erase);
  Update();
}

}  // namespace ui

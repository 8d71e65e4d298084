// Windows as objects. A WindowRef is a handle with its operations and owns nothing; a Window also receives the
// messages of a window that it created or subclassed. Every operation is harmless while there is no window, so an
// object may be used before its window exists and after it has gone.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/geometry.h"
#include "win/gdi.h"

namespace ui {

struct Message {
  UINT id;
  WPARAM wParam;
  LPARAM lParam;

  // The position of a mouse message.
  POINT Point() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
};

class WindowRef {
 public:
  WindowRef(HWND handle = nullptr) : m_handle(handle) {}

  static WindowRef Focused() { return GetFocus(); }

  HWND Handle() const { return m_handle; }
  bool Exists() const { return m_handle != nullptr; }
  int Id() const { return GetDlgCtrlID(m_handle); }
  WindowRef Parent() const { return GetParent(m_handle); }
  bool IsOrContains(WindowRef other) const;

  // A child by its id, as a WindowRef or as one of the classes of controls.h: Item<ComboBox>(id).
  template <class Control = WindowRef>
  Control Item(int id) const {
    return Control(GetDlgItem(m_handle, id));
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT Send(UINT message, WPARAM wParam, const void* data) const;
  void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  std::string Text() const;
  void SetText(const std::string& text) const;
  HFONT Font() const;
  void SetFont(HFONT font) const;
  DWORD Style() const;

  bool IsEnabled() const { return IsWindowEnabled(m_handle); }
  void Enable(bool enable = true) const { EnableWindow(m_handle, enable); }
  // The window's own state, whatever its parents'.
  bool IsShown() const { return (Style() & WS_VISIBLE) != 0; }
  void Show(bool show = true) const { ShowWindow(m_handle, show ? SW_SHOWNA : SW_HIDE); }
  bool HasFocus() const { return Exists() && GetFocus() == m_handle; }
  void Focus() const;
  bool HasCapture() const { return Exists() && GetCapture() == m_handle; }

  RECT ClientRect() const;
  RECT ScreenRect() const;
  // The window's rectangle in the client coordinates of another window, or of its parent.
  RECT RectIn(WindowRef other) const;
  RECT RectInParent() const { return RectIn(Parent()); }
  // Where the mouse is, in client coordinates.
  POINT CursorPosition() const;

  void Move(const RECT& rect) const;
  void MoveTo(POINT topLeft) const;
  void Resize(SIZE size) const;
  void BringToTop() const;

  void Invalidate(bool erase = true) const;
  void Invalidate(const RECT& rect, bool erase = true) const;
  // Paints what is invalid now.
  void Update() const;
  // Invalidates the whole window and paints it now.
  void Repaint(bool erase = true) const;

 protected:
  HWND m_handle;
};

// A window class of our own. It is registered for as long as an object uses it.
struct OwnClass {
  const char* name;
  UINT style = 0;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

struct WindowSpec {
  const char* className = nullptr;  // of a system control; null: a plain window with the arrow and no background
  std::string name = {};
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  RECT rect = {};
  WindowRef parent = {};
  int id = 0;
};

class Window : public WindowRef {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Destroys a window that the object created, and lets go of one that it subclassed.
  virtual ~Window();

  // The object behind a window, or null when the window is not one of this library's.
  static Window* FromHandle(HWND handle);

  // WM_CREATE reaches OnMessage for a class of our own, not for a system control.
  bool Create(const WindowSpec& spec);
  bool Create(const OwnClass& ownClass, const WindowSpec& spec);
  bool Subclass(WindowRef window);
  void Destroy();

  // Offers a queued message to its window and then to each of that window's parents, until one consumes it.
  static bool WalkPreTranslate(MSG& message);

 protected:
  // An override handles what it knows and returns the base class's answer for the rest. This one routes commands
  // and notifications to the two functions below, and everything else to DefaultHandling.
  virtual LRESULT OnMessage(const Message& message);
  // `code` is the control's notification code, 0 (BN_CLICKED) for a menu and 1 for an accelerator. True when handled.
  virtual bool OnCommand(int id, int code);
  virtual std::optional<LRESULT> OnNotify(NMHDR& header);
  // Keyboard handling ahead of dispatch. True consumes the message.
  virtual bool PreTranslate(MSG& message);

  // What the window would have done without this object.
  LRESULT DefaultHandling(const Message& message);

  // Takes over a window that something else created on the object's behalf.
  void Adopt(HWND handle);

 private:
  static LRESULT CALLBACK StartProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  HWND CreateOfClass(const char* className, const WindowSpec& spec);
  void Attach(HWND handle, WNDPROC defaultProcedure);
  void Detach();

  WNDPROC m_defaultProcedure = nullptr;
  bool m_ownsWindow = false;
  std::optional<win::WindowClass> m_ownClass;
};

inline bool IsKeyDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Only a movement makes the system ask for the cursor's shape again.
inline void NudgeCursor(POINT by) {
  POINT position = {};
  if (GetCursorPos(&position)) SetCursorPos(position.x + by.x, position.y + by.y);
}

}  // namespace ui

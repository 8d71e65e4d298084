// Ties an object to a window by a window property and one window procedure for all.
#include "ui/window.h"

#include <exception>

#include "ui/call_scope.h"
#include "win/module.h"

namespace ui {
namespace {

constexpr char kObjectProperty[] = "Lumetra.Window";
// Each library that links this layer has a copy of it, and of Window, in a process where their windows meet. A window
// that another library's copy attached is not this copy's to call into: the owner property says whose it is.
constexpr char kOwnerProperty[] = "Lumetra.Window.Owner";
constexpr char kPlainClass[] = "LumetraPane";

WNDPROC ProcedureOf(HWND handle) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(handle, GWLP_WNDPROC)); }

void SetProcedure(HWND handle, WNDPROC procedure) {
  SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

}  // namespace

Window::~Window() {
  if (m_ownsWindow) Destroy();
  Detach();
}

Window* Window::FromHandle(HWND handle) {
  if (GetWindowThreadProcessId(handle, nullptr) != GetCurrentThreadId()) return nullptr;
  if (GetPropA(handle, kOwnerProperty) != win::ThisModule()) return nullptr;
  return static_cast<Window*>(GetPropA(handle, kObjectProperty));
}

bool Window::Create(const WindowSpec& spec) {
  if (!spec.className) return Create({.name = kPlainClass, .cursor = LoadCursor(nullptr, IDC_ARROW)}, spec);
  const HWND handle = CreateOfClass(spec.className, spec);
  if (handle) Adopt(handle);
  return Exists();
}

bool Window::Create(const OwnClass& ownClass, const WindowSpec& spec) {
  WNDCLASSA description = {};
  description.style = ownClass.style;
  description.lpfnWndProc = StartProcedure;
  description.hInstance = win::ThisModule();
  description.hIcon = ownClass.icon;
  description.hCursor = ownClass.cursor;
  description.hbrBackground = ownClass.background;
  description.lpszClassName = ownClass.name;
  m_ownClass.emplace(description);
  m_ownsWindow = true;
  CreateOfClass(ownClass.name, spec);
  return Exists();
}

HWND Window::CreateOfClass(const char* className, const WindowSpec& spec) {
  return CreateWindowExA(spec.exStyle, className, spec.name.c_str(), spec.style, spec.rect.left, spec.rect.top,
                         Width(spec.rect), Height(spec.rect), spec.parent.Handle(), reinterpret_cast<HMENU>(spec.id),
                         win::ThisModule(), this);
}

bool Window::Subclass(WindowRef window) {
  if (!IsWindow(window.Handle())) return false;
  Detach();
  m_ownsWindow = false;
  Attach(window.Handle(), ProcedureOf(window.Handle()));
  return true;
}

void Window::Adopt(HWND handle) { m_ownsWindow = Subclass(handle); }

void Window::Destroy() {
  if (Exists()) DestroyWindow(m_handle);
}

void Window::Attach(HWND handle, WNDPROC defaultProcedure) {
  m_handle = handle;
  m_defaultProcedure = defaultProcedure;
  SetPropA(handle, kObjectProperty, this);
  SetPropA(handle, kOwnerProperty, win::ThisModule());
  SetProcedure(handle, Procedure);
}

void Window::Detach() {
  if (!Exists()) return;
  SetProcedure(m_handle, m_defaultProcedure);
  RemovePropA(m_handle, kObjectProperty);
  RemovePropA(m_handle, kOwnerProperty);
  m_handle = nullptr;
}

LRESULT CALLBACK Window::StartProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NCCREATE) return DefWindowProcA(handle, message, wParam, lParam);
  static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams)->Attach(handle, DefWindowProcA);
  return Procedure(handle, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* const window = FromHandle(handle);
  if (!window) return DefWindowProcA(handle, message, wParam, lParam);
  const CallScope scope;
  if (message == WM_NCDESTROY) {
    window->Detach();
    return CallWindowProcA(window->m_defaultProcedure, handle, message, wParam, lParam);
  }
  try {
    return window->OnMessage({message, wParam, lParam});
  } catch (const std::exception&) {
    // The system's frames above us cannot be unwound, so the message fails here.
    return message == WM_CREATE ? -1 : 0;
  }
}

bool Window::WalkPreTranslate(MSG& message) {
  for (WindowRef step = message.hwnd; step.Exists(); step = step.Parent()) {
    Window* const window = FromHandle(step.Handle());
    if (window && window->PreTranslate(message)) return true;
    if (!(step.Style() & WS_CHILD)) break;
  }
  return false;
}

LRESULT Window::OnMessage(const Message& message) {
  if (message.id == WM_COMMAND && OnCommand(LOWORD(message.wParam), HIWORD(message.wParam))) return 0;
  if (message.id == WM_NOTIFY) {
    if (const auto answer = OnNotify(*reinterpret_cast<NMHDR*>(message.lParam))) return *answer;
  }
  return DefaultHandling(message);
}

bool Window::OnCommand(int, int) { return false; }

std::optional<LRESULT> Window::OnNotify(NMHDR&) { return std::nullopt; }

bool Window::PreTranslate(MSG&) { return false; }

LRESULT Window::DefaultHandling(const Message& message) {
  return Exists() ? CallWindowProcA(m_defaultProcedure, m_handle, message.id, message.wParam, message.lParam) : 0;
}

}  // namespace ui

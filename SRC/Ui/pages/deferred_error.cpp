/*
 * Post keeps the text in m_text and posts a pointer into it, so the text must not change before
 * Show has read it. While m_pending is set, further errors are dropped.
 */
#include "pages/deferred_error.h"

#include "frame/form_view.h"
#include "frame/messages.h"

void DeferredError::Post(std::string text, ui::WindowRef controlToFocus) {
  if (std::exchange(m_pending, true)) return;
  m_text = std::move(text);
  m_dispatch.View().SetBlocked(true);
  m_dialog.Post(UWM_DEFERREDERROR, reinterpret_cast<WPARAM>(m_text.c_str()),
                reinterpret_cast<LPARAM>(controlToFocus.Handle()));
}

void DeferredError::Show(const ui::Message& posted) {
  m_dispatch.ShowMessage(reinterpret_cast<const char*>(posted.wParam));
  m_dialog.GoToControl(reinterpret_cast<HWND>(posted.lParam));
  m_dispatch.View().SetBlocked(false);
  m_pending = false;
}

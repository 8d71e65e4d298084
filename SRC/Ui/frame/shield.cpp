// Both windows are children of the frame, made at the first preview and hidden between previews.
#include "frame/shield.h"

#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "win/module.h"

// Blocks the frame by laying one window over it and a button on top of that. ShowShield makes both
// if they do not exist yet, then places, raises and shows them; HideShield only hides them, so the
// next preview finds them ready. CreateWindows borrows the font of the view's Preview button, so
// the view must have been built before.
void CShieldWnd::CreateWindows() {
  const ui::WindowRef frame = m_dispatch.Frame();
  Create({.name = "LumetraShield"},
         {.name = "ShieldWnd", .style = WS_CHILD, .exStyle = WS_EX_TRANSPARENT, .parent = frame, .id = IDC_SHIELD});
  m_cancelButton.Create({.className = "BUTTON",
                         .name = win::LoadText(IDS_CANCEL),
                         .style = WS_CHILD | BS_DEFPUSHBUTTON,
                         .parent = frame,
                         .id = IDCANCEL});
  m_cancelButton.SetFont(m_dispatch.View().Item(IDC_PREVIEW).Font());
}

void CShieldWnd::ShowShield() {
  m_dispatch.Frame().Tools().Enable(false);
  if (!Exists()) CreateWindows();
  Reposition();
  BringToTop();
  Show();
  m_cancelButton.Enable();
  // The button is raised after the shield, which would otherwise lie over it and take its clicks.
  m_cancelButton.BringToTop();
  m_cancelButton.Show();
  // With the focus on the shield itself, Enter and Escape arrive as WM_CHAR in OnMessage and
  // cancel the preview.
  Focus();
}

void CShieldWnd::HideShield() {
  m_dispatch.Frame().Tools().Enable();
  Show(false);
  m_cancelButton.Enable(false);
  m_cancelButton.Show(false);
}

void CShieldWnd::Reposition() const {
  const ui::WindowRef frame = m_dispatch.Frame();
  Move(frame.RectIn(frame));
  m_cancelButton.Move(m_dispatch.View().Item(IDC_PREVIEW).RectIn(frame));
}

LRESULT CShieldWnd::OnMessage(const ui::Message& message) {
  if (message.id == WM_SETCURSOR) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return TRUE;
  }
  if (message.id == WM_CHAR && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
    m_dispatch.View().OnCancel();
    return 0;
  }
  return Window::OnMessage(message);
}

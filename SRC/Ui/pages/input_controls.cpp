#include "pages/input_controls.h"

#include "frame/messages.h"
#include "logic/number_text.h"
#include "pages/page_main.h"
#include "ui/controls.h"
#include "win/text.h"

namespace {

constexpr int kFocusedControl = 0;

// Without asking for Enter by name, a field loses it to the dialog's default button.
LRESULT WantedKeys(const MSG* pending) {
  const bool enter = pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
  return DLGC_WANTTAB | (enter ? DLGC_WANTMESSAGE : 0);
}

}  // namespace

LRESULT CCommitEdit::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_GETDLGCODE:
      return DefaultHandling(message) | WantedKeys(reinterpret_cast<const MSG*>(message.lParam));
    case WM_KEYDOWN:
      if (message.wParam == VK_TAB) {
        OnTab();
        return 0;
      }
      if (message.wParam == VK_RETURN) {
        OnEnter();
        return 0;
      }
      break;
    case WM_CHAR:
      if (message.wParam == '\r' || message.wParam == '\t') return 0;
      break;
    case WM_KILLFOCUS:
      if (IsEdited()) {
        Send(EM_SETMODIFY, FALSE);
        PostCommit(Id());
      }
      break;
  }
  return Window::OnMessage(message);
}

// Every change that the user makes is an edit, whether typed, deleted, cut, pasted, cleared or undone, by key or by
// menu: the control marks them all itself, and each text that the window writes takes the mark away.
bool CCommitEdit::IsEdited() const { return Send(EM_GETMODIFY) != FALSE; }

// The window two levels up navigates: the sheet for a field of a page, the dialog for the edit of a combo box.
void CCommitEdit::OnTab() const {
  if (IsEdited()) PostCommit(kFocusedControl);
  Parent().Parent().Post(WM_NEXTDLGCTL, ui::IsKeyDown(VK_SHIFT));
}

// Some fields are committed by the notice that they lost the focus, so Enter pretends to leave and to come back.
void CCommitEdit::OnEnter() const {
  Post(WM_KILLFOCUS);
  Post(WM_SETFOCUS);
  PostCommit(kFocusedControl);
}

void CCommitEdit::PostCommit(int id) const { m_dispatch.MainPage().Post(UWM_EDITCOMMIT, id); }

LRESULT CNumEdit::OnMessage(const ui::Message& message) {
  if (message.id == WM_CHAR && !Accepts(static_cast<char>(message.wParam))) return 0;
  return CCommitEdit::OnMessage(message);
}

// The edit of a combo box closes the box's open list on the Escape character; without it the list would stay open
// and hold the mouse until a click elsewhere, which it would take for itself.
bool CNumEdit::Accepts(char character) const {
  constexpr char kEscape = '\x1b';
  return (character >= '0' && character <= '9') || character == '\b' || character == kEscape ||
         (m_minusAllowed && character == '-') ||
         (m_separatorAllowed && IsDecimalSeparator(character, win::UserDecimalSeparator()));
}

bool CNumCombo::Attach(int id, ui::WindowRef parent) {
  return m_edit.Subclass(parent.Item<ui::ComboBox>(id).EditPart());
}

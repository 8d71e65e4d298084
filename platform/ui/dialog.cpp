// A dialog is subclassed at its WM_INITDIALOG, so its handlers answer as those of any other window do.
#include "ui/dialog.h"

#include <algorithm>

#include "win/common_dialogs.h"
#include "win/module.h"
#include "win/text.h"

namespace ui {
namespace {

HWND TopLevelOf(WindowRef window) { return GetAncestor(window.Handle(), GA_ROOT); }

void CentreOverOwner(WindowRef dialog) {
  const WindowRef owner = GetWindow(dialog.Handle(), GW_OWNER);
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  if (!owner.Exists() || !GetMonitorInfoA(MonitorFromWindow(owner.Handle(), MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  dialog.MoveTo(TopLeft(ShiftedInto(CentredIn(owner.ScreenRect(), SizeOf(dialog.ScreenRect())), monitor.rcWork)));
}

std::optional<std::string> AskFile(WindowRef owner, const FileDialogSpec& spec, DWORD flags, win::FileDialog kind) {
  std::string filter = spec.filter;
  std::ranges::replace(filter, '|', '\0');
  char path[MAX_PATH];
  win::CopyText(path, spec.fileName);

  OPENFILENAMEA request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = TopLevelOf(owner);
  request.lpstrFilter = filter.c_str();
  request.lpstrFile = path;
  request.nMaxFile = sizeof path;
  request.lpstrInitialDir = spec.folder.empty() ? nullptr : spec.folder.c_str();
  request.lpstrDefExt = spec.defaultExtension.c_str();
  request.Flags = flags | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!win::RunFileDialog(kind, request)) return std::nullopt;
  return path;
}

}  // namespace

int Dialog::RunModal(WindowRef owner) {
  m_modal = true;
  const INT_PTR result = DialogBoxParamA(win::ThisModule(), MAKEINTRESOURCEA(m_templateId), TopLevelOf(owner),
                                         DialogProcedure, reinterpret_cast<LPARAM>(this));
  m_modal = false;
  return result > 0 ? result : IDCANCEL;
}

bool Dialog::CreateModeless(WindowRef parent) {
  return CreateDialogParamA(win::ThisModule(), MAKEINTRESOURCEA(m_templateId), parent.Handle(), DialogProcedure,
                            reinterpret_cast<LPARAM>(this));
}

bool Dialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, WindowRef parent) {
  return CreateDialogIndirectParamA(win::ThisModule(), dialogTemplate, parent.Handle(), DialogProcedure,
                                    reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::DialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* const dialog = reinterpret_cast<Dialog*>(lParam);
  dialog->Adopt(handle);
  return dialog->Send(message, wParam, lParam);
}

void Dialog::GoToControl(WindowRef control) const {
  if (control.Exists()) Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.Handle()), TRUE);
}

RECT Dialog::MapUnits(RECT units) const {
  MapDialogRect(m_handle, &units);
  return units;
}

LRESULT Dialog::OnMessage(const Message& message) {
  if (message.id != WM_INITDIALOG) return Window::OnMessage(message);
  if (m_modal) CentreOverOwner(*this);
  // A child dialog must not take the focus merely by being made.
  return OnInitDialog() && !(Style() & WS_CHILD);
}

bool Dialog::OnCommand(int id, int) {
  if (!m_modal || (id != IDOK && id != IDCANCEL)) return false;
  Close(id);
  return true;
}

bool Dialog::PreTranslate(MSG& message) {
  const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
  return isKey && !m_modal && IsDialogMessageA(m_handle, &message);
}

void Dialog::Close(int result) { EndDialog(m_handle, result); }

int ShowMessage(WindowRef owner, const std::string& text, const std::string& caption, UINT style) {
  return MessageBoxA(TopLevelOf(owner), text.c_str(), caption.c_str(), style);
}

std::optional<std::string> AskFileToOpen(WindowRef owner, const FileDialogSpec& spec) {
  return AskFile(owner, spec, OFN_FILEMUSTEXIST, win::FileDialog::Open);
}

std::optional<std::string> AskFileToSave(WindowRef owner, const FileDialogSpec& spec) {
  return AskFile(owner, spec, OFN_OVERWRITEPROMPT, win::FileDialog::Save);
}

}  // namespace ui

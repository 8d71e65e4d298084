// Windows made from dialog templates, and the system's own modal boxes.
#pragma once

#include <optional>
#include <string>

#include "ui/window.h"

namespace ui {

class Dialog : public Window {
 public:
  explicit Dialog(int templateId) : m_templateId(templateId) {}

  // The id given to Close, or IDCANCEL when the dialog could not be made or its owner was destroyed under it.
  int RunModal(WindowRef owner);
  bool CreateModeless(WindowRef parent);

  // Moves the focus as the Tab key would, so that the default button follows.
  void GoToControl(WindowRef control) const;
  // Dialog units to pixels.
  RECT MapUnits(RECT units) const;

 protected:
  // True leaves the first focus to the system.
  virtual bool OnInitDialog() { return true; }

  LRESULT OnMessage(const Message& message) override;
  // IDOK and IDCANCEL close a modal dialog.
  bool OnCommand(int id, int code) override;
  // A modeless dialog handles Tab, the arrows and mnemonics here.
  bool PreTranslate(MSG& message) override;

  void Close(int result);

  int TemplateId() const { return m_templateId; }
  bool CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, WindowRef parent);

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

  int m_templateId;
  bool m_modal = false;
};

// A message box over the top-level window of `owner`. Returns the id of the button.
int ShowMessage(WindowRef owner, const std::string& text, const std::string& caption, UINT style = MB_ICONEXCLAMATION);

struct FileDialogSpec {
  std::string filter;  // "Curve Files|*.crv||"
  std::string defaultExtension;
  std::string fileName;
  std::string folder;
};

// The chosen path, or nothing. Neither changes the process's current folder.
std::optional<std::string> AskFileToOpen(WindowRef owner, const FileDialogSpec& spec);
std::optional<std::string> AskFileToSave(WindowRef owner, const FileDialogSpec& spec);

}  // namespace ui

// The number fields of the pages and dialogs. Each is attached to a control of a template in OnInitDialog.
#pragma once

#include "frame/dispatch.h"
#include "ui/window.h"

// Posts UWM_EDITCOMMIT to the Main page, whichever page it is on, when the user presses Enter or leaves it changed.
class CCommitEdit : public ui::Window {
 public:
  explicit CCommitEdit(CDwelDispatch& dispatch) : m_dispatch(dispatch) {}

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  bool IsEdited() const;
  void OnTab() const;
  void OnEnter() const;
  void PostCommit(int id) const;

  CDwelDispatch& m_dispatch;
};

// Takes digits and backspace, and on request a decimal separator and the minus sign.
class CNumEdit : public CCommitEdit {
 public:
  using CCommitEdit::CCommitEdit;

  void AllowDecimal() { m_separatorAllowed = true; }
  void AllowMinus() { m_minusAllowed = true; }

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  bool Accepts(char character) const;

  bool m_separatorAllowed = false;
  bool m_minusAllowed = false;
};

// Makes the edit part of a combo box a CNumEdit.
class CNumCombo {
 public:
  explicit CNumCombo(CDwelDispatch& dispatch) : m_edit(dispatch) {}

  bool Attach(int id, ui::WindowRef parent);

 private:
  CNumEdit m_edit;
};

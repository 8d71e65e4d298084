// While a preview runs, a transparent window covers the whole frame and a Cancel button lies over the Preview button,
// so that nothing but Cancel can be used.
#pragma once

#include "frame/dispatch.h"
#include "ui/window.h"

class CShieldWnd : public ui::Window {
 public:
  explicit CShieldWnd(CDwelDispatch& dispatch) : m_dispatch(dispatch) {}

  void ShowShield();
  void HideShield();
  // Follows the frame's size and the Preview button's place.
  void Reposition() const;
  void DisableCancel() const { m_cancelButton.Enable(false); }

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  void CreateWindows();

  CDwelDispatch& m_dispatch;
  ui::Window m_cancelButton;
};

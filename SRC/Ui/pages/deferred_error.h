// An input error that is shown a moment after it was found. Errors are found while the focus is changing hands, and a
// message box at that moment would leave the focus and the mouse capture in a muddle.
#pragma once

#include <string>

#include "frame/dispatch.h"
#include "ui/dialog.h"

class DeferredError {
 public:
  DeferredError(CDwelDispatch& dispatch, const ui::Dialog& dialog) : m_dispatch(dispatch), m_dialog(dialog) {}

  // Posts UWM_DEFERREDERROR to the dialog, which answers it with Show. Preview and Scan are held off in between.
  void Post(std::string text, ui::WindowRef controlToFocus);
  void Show(const ui::Message& posted);

  bool IsPending() const { return m_pending; }

 private:
  CDwelDispatch& m_dispatch;
  const ui::Dialog& m_dialog;
  std::string m_text;
  bool m_pending = false;
};

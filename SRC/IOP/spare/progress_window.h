// The manager's own progress window, for a driver that has no progress dialog. Ours all have one, so no scan of
// the product shows this; a client of the manager that turns CAP_INDICATORS on gets it.
#pragma once

#include <functional>

#include "ui/window.h"

class ProgressWindow : public ui::Window {
 public:
  ProgressWindow(HWND owner, std::function<void()> onCancel);
  ~ProgressWindow() override { Close(); }

  void SetPercent(int percent) const;
  void Close() const;

 protected:
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;

 private:
  void LayOut(HWND owner);

  std::function<void()> m_onCancel;
  HWND m_formerFocus = GetFocus();
  ui::Window m_label;
  ui::Window m_bar;
  ui::Window m_cancel;
};

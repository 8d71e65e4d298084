// The About box. Typing C, R, E, D, I, T, S with Alt held scrolls the credits through its picture.
#pragma once

#include "ui/dialog.h"
#include "ui/resources.h"

class CAboutDlg : public ui::Dialog {
 public:
  CAboutDlg();

 protected:
  bool OnInitDialog() override;
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  // Not every system passes a control's Alt-letters on to its dialog.
  class KeyRelay : public ui::Window {
    LRESULT OnMessage(const ui::Message& message) override;
  };

  bool FollowLetter(char letter);
  void ScrollCredits();
  void DrawNextRow();

  KeyRelay m_okButton;
  ui::ControlBitmaps m_pictures;
  size_t m_lettersMatched = 0;
  // Loaded only while the credits scroll.
  win::Bitmap m_credits;
  int m_creditsRow = 0;
};

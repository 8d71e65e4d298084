// A top-level window that shares its client area between a status bar, a panel on the right, a toolbar and a view.
// Commands go to the view when the frame does not take them. It has no message loop, since it lives on its host's
// thread: idle work is done when the host offers a message and the queue is empty, and on a timer.
#pragma once

#include <optional>

#include "ui/status_bar.h"
#include "ui/tool_bar.h"
#include "ui/window.h"

namespace ui {

class FrameWindow : public Window {
 public:
  FrameWindow();

  // For each message of the host's loop: idle work when it is due, then pre-translation. True consumes the message.
  bool OfferMessage(MSG& message);

  // Brings the toolbar's buttons up to date.
  virtual void OnIdle();

  ToolBar& Tools() { return m_toolBar; }
  const StatusBar& Status() const { return m_statusBar; }

 protected:
  LRESULT OnMessage(const Message& message) override;
  bool OnCommand(int id, int code) override;
  // The toolbar's tooltips and prompts, from the string resources of its commands.
  std::optional<LRESULT> OnNotify(NMHDR& header) override;

  virtual bool IsCommandEnabled(int id) = 0;

  void SetPanes(WindowRef view, WindowRef panel, int panelWidth);
  void LayOut();

  ToolBar m_toolBar{[this] { LayOut(); }};
  StatusBar m_statusBar;

 private:
  bool IsIdleDueAfter(const MSG& message);
  void RestoreFocus() const;

  WindowRef m_view;
  WindowRef m_panel;
  int m_panelWidth = 0;
  WindowRef m_lastFocus;
  POINT m_lastMousePosition = {};
};

}  // namespace ui

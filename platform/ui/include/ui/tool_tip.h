// Tooltips for the controls of one dialog. The tooltip watches the mouse over its tools by itself, also under a modal
// loop, and asks the dialog for each text with TTN_NEEDTEXTA.
#pragma once

#include <initializer_list>
#include <span>

#include "ui/window.h"

namespace ui {

class ToolTip : public Window {
 public:
  // Replaces the tooltip of an earlier window of the dialog. `style` adds TTS_ styles to TTS_NOPREFIX.
  void CreateFor(WindowRef dialog, std::span<const int> controlIds, DWORD style = 0);
  void CreateFor(WindowRef dialog, std::initializer_list<int> controlIds) {
    CreateFor(dialog, std::span(controlIds.begin(), controlIds.size()));
  }
  void Activate(bool active) const;

  // The id of the control that a text request is about, or 0.
  static int ControlOf(const NMHDR& request);
  static void Answer(NMHDR& request, const std::string& text);

 private:
  void AddTool(WindowRef dialog, WindowRef control) const;
};

}  // namespace ui

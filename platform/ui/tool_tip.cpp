// Each tool is a whole control. The edit of a combo box is a window of its own, so it is a tool too.
#include "ui/tool_tip.h"

#include <commctrl.h>

#include "ui/controls.h"
#include "win/text.h"

namespace ui {

void ToolTip::CreateFor(WindowRef dialog, std::span<const int> controlIds, DWORD style) {
  Destroy();
  Create({.className = TOOLTIPS_CLASSA, .style = WS_POPUP | TTS_NOPREFIX | style, .parent = dialog});
  for (const int id : controlIds) {
    AddTool(dialog, dialog.Item(id));
    AddTool(dialog, dialog.Item(id).Item(ComboBox::kEditId));
  }
}

void ToolTip::AddTool(WindowRef dialog, WindowRef control) const {
  if (!control.Exists()) return;
  TTTOOLINFOA tool = {};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog.Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  Send(TTM_ADDTOOLA, 0, &tool);
}

void ToolTip::Activate(bool active) const { Send(TTM_ACTIVATE, active); }

int ToolTip::ControlOf(const NMHDR& request) {
  if (!(reinterpret_cast<const NMTTDISPINFOA&>(request).uFlags & TTF_IDISHWND)) return 0;
  const WindowRef control = reinterpret_cast<HWND>(request.idFrom);
  return control.Id() == ComboBox::kEditId ? control.Parent().Id() : control.Id();
}

void ToolTip::Answer(NMHDR& request, const std::string& text) {
  if (request.code == TTN_NEEDTEXTA) {
    win::CopyText(reinterpret_cast<NMTTDISPINFOA&>(request).szText, text);
  } else {
    auto& wide = reinterpret_cast<NMTTDISPINFOW&>(request).szText;
    MultiByteToWideChar(CP_ACP, 0, text.substr(0, std::size(wide) - 1).c_str(), -1, wide, std::size(wide));
  }
}

}  // namespace ui

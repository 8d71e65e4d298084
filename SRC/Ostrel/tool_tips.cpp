// The tooltip control and the texts of the controls.
#include "tool_tips.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "brannock/device_page.h"
#include "ostrel_ids.h"
#include "ui/resources.h"
#include "ui/tool_tip.h"
#include "win/module.h"
#include "win/text.h"

namespace {

struct PromptRow {
  int control;
  int text;
};

constexpr PromptRow kPrompts[] = {
    {IDC_AUTO_EXPOSURE, IDS_AUTO_EXPOSURE},
    {IDC_THRESHOLD, IDS_THRESHOLD},
    {IDC_SPOOLING, IDS_SPOOLING},
    {IDC_SPOOL_FOLDERS, IDS_SPOOL_FOLDERS},
    {IDC_BROWSE, IDS_BROWSE},
    {IDC_ASCENDING, IDS_ASCENDING},
    {IDC_DESCENDING, IDS_DESCENDING},
    {IDC_PAGE_BY_PAGE, IDS_PAGE_BY_PAGE},
    {IDC_HALFTONE, IDS_HALFTONE},
    {IDC_RESTORE_DEFAULTS, IDS_RESTORE_DEFAULTS},
};

struct ToolTips {
  using Text = std::array<char, 80>;

  // Owned by the dialog's top-level window, which may take it along first.
  ui::ToolTip control;
  // Their readers come after the request has been answered.
  Text statusText{};
  Text tipText{};
} g_tips;

ui::Prompt PromptOf(ui::WindowRef control) {
  const PromptRow* row = std::ranges::find(kPrompts, control.Id(), &PromptRow::control);
  if (row == std::end(kPrompts)) return {};
  ui::Prompt prompt = ui::LoadPrompt(row->text);
  if (prompt.tip.empty()) prompt.tip = prompt.status;
  return prompt;
}

}  // namespace

void CreateDeviceToolTips(ui::WindowRef dialog) {
  static constexpr auto kControls = [] {
    std::array<int, std::size(kPrompts)> ids{};
    std::ranges::transform(kPrompts, ids.begin(), &PromptRow::control);
    return ids;
  }();
  g_tips.control.CreateFor(dialog, kControls, TTS_ALWAYSTIP);
}

void OnToolTipNeedText(NMHDR& header) {
  const ui::WindowRef control(reinterpret_cast<HWND>(header.idFrom));
  const ui::Prompt prompt = PromptOf(control);
  win::CopyText(g_tips.statusText, prompt.status);
  win::CopyText(g_tips.tipText, prompt.tip);
  reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = g_tips.tipText.data();

  // Above the control are this page, the frame that it fills, and the host's page.
  const ui::WindowRef host = control.Parent().Parent().Parent();
  if (host.Exists()) host.Post(UWM_DRIVERSTATUS, 0, reinterpret_cast<LPARAM>(g_tips.statusText.data()));
}

void DestroyDeviceToolTips() { g_tips.control.Destroy(); }

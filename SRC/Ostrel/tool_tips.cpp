// The tooltip control, the hook that feeds it, and the texts of the controls.
#include "tool_tips.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "brannock/device_page.h"
#include "ostrel_ids.h"
#include "ui/resources.h"
#include "win/handles.h"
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

constexpr UINT kRelayedMessages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};

struct ToolTips {
  using Text = std::array<char, 80>;

  HWND dialog = nullptr;
  HWND control = nullptr;  // owned by the dialog's top-level window, which may take it along first
  win::Hook hook;
  // Their readers come after the request has been answered.
  Text statusText{};
  Text tipText{};
} g_tips;

LRESULT CALLBACK ToolTipRelayHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && g_tips.control) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if (std::ranges::count(kRelayedMessages, message.message) != 0 && IsChild(g_tips.dialog, message.hwnd)) {
      SendMessageA(g_tips.control, TTM_RELAYEVENT, 0, lParam);
    }
  }
  return CallNextHookEx(g_tips.hook.Get(), code, wParam, lParam);
}

BOOL CALLBACK AddTool(HWND window, LPARAM) {
  std::array<char, sizeof "Static" + 1> className{};
  GetClassNameA(window, className.data(), className.size());
  if (lstrcmpiA(className.data(), "Static") == 0) return TRUE;

  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = g_tips.dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(g_tips.control, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  return TRUE;
}

ui::Prompt PromptOf(ui::WindowRef control) {
  const PromptRow* row = std::ranges::find(kPrompts, control.Id(), &PromptRow::control);
  if (row == std::end(kPrompts)) return {};
  ui::Prompt prompt = ui::LoadPrompt(row->text);
  if (prompt.tip.empty()) prompt.tip = prompt.status;
  return prompt;
}

}  // namespace

void CreateDeviceToolTips(HWND dialog) {
  g_tips.dialog = dialog;
  g_tips.control = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, win::ThisModule(), nullptr);
  if (!g_tips.hook) {
    g_tips.hook.Reset(SetWindowsHookExA(WH_GETMESSAGE, ToolTipRelayHook, nullptr, GetCurrentThreadId()));
  }
  if (g_tips.control && g_tips.hook) EnumChildWindows(dialog, AddTool, 0);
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

void DestroyDeviceToolTips() {
  if (const HWND control = std::exchange(g_tips.control, nullptr); IsWindow(control)) DestroyWindow(control);
}

void RemoveToolTipHook() { g_tips.hook.Reset(); }

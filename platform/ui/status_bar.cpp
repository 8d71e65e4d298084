// Pane 0 is the message pane; the indicators follow it in their order.
#include "ui/status_bar.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>

#include "ui/drawing.h"
#include "win/module.h"

namespace ui {
bool StatusBar::CreateIn(WindowRef frame, int id, std::span<const int> indicators, int leastMessageWidth) {
  m_indicators.assign(indicators.begin(), indicators.end());
  m_leastMessageWidth = leastMessageWidth;
  if (!Create({.className = STATUSCLASSNAMEA,
               .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP,
               .parent = frame,
               .id = id})) {
    return false;
  }
  Dock();
  return true;
}

int StatusBar::Dock() {
  Send(WM_SIZE);

  const win::WindowDc dc(m_handle);
  const win::Selection font(dc, Font());
  constexpr char kPanePadding[] = "00";
  std::vector<int> edges = {0};
  for (const int indicator : m_indicators) edges.push_back(TextSize(dc, win::LoadText(indicator) + kPanePadding).cx);
  const int room = Width(ClientRect()) - GetSystemMetrics(SM_CXVSCROLL);
  edges.front() = std::max(m_leastMessageWidth, room - std::accumulate(edges.begin(), edges.end(), 0));
  std::partial_sum(edges.begin(), edges.end(), edges.begin());
  Send(SB_SETPARTS, edges.size(), edges.data());
  return Height(ScreenRect());
}

void StatusBar::SetMessage(const std::string& text) const { SetPaneText(0, text); }

void StatusBar::SetIndicator(int indicator, const std::string& text) const { SetPaneText(PaneOf(indicator), text); }

RECT StatusBar::IndicatorRect(int indicator) const {
  RECT rect = {};
  Send(SB_GETRECT, PaneOf(indicator), &rect);
  return rect;
}

int StatusBar::PaneOf(int indicator) const {
  return 1 + (std::ranges::find(m_indicators, indicator) - m_indicators.begin());
}

void StatusBar::SetPaneText(int pane, const std::string& text) const { Send(SB_SETTEXTA, pane, text.c_str()); }

}  // namespace ui

// A status bar with a message pane that stretches, followed by indicators. An indicator is named by the id of a string
// resource and is as wide as that string.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ui/window.h"

namespace ui {

class StatusBar : public Window {
 public:
  bool CreateIn(WindowRef frame, int id, std::span<const int> indicators, int leastMessageWidth);

  // Takes its place at the bottom of the frame and answers its height.
  int Dock();

  void SetMessage(const std::string& text) const;
  void SetIndicator(int indicator, const std::string& text) const;
  RECT IndicatorRect(int indicator) const;

 private:
  int PaneOf(int indicator) const;
  void SetPaneText(int pane, const std::string& text) const;

  std::vector<int> m_indicators;
  int m_leastMessageWidth = 0;
};

}  // namespace ui

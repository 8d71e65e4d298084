// A toolbar that docks on any side of its frame or floats in a small window. The control itself moves between two
// hosts, a strip in the frame and the floating window; its commands and notifications always go to the frame.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/drawing.h"
#include "ui/window.h"

namespace ui {

struct ToolButton {
  enum class Kind { Push, Check, Radio, Separator };

  int command = 0;
  Kind kind = Kind::Push;
};

constexpr ToolButton kToolSeparator = {0, ToolButton::Kind::Separator};

class ToolBar : public Window {
 public:
  // `relayout` is called whenever the bar needs other room in the frame.
  explicit ToolBar(std::function<void()> relayout);
  ~ToolBar() override;

  // The bitmap holds one 16 x 16 image for each button, in order.
  bool CreateIn(WindowRef frame, int id, int bitmapId, std::span<const ToolButton> buttons, const std::string& title);
  void ReloadBitmap();

  const std::vector<int>& Commands() const { return m_commands; }
  void CheckButton(int command, bool checked) const;
  void EnableButton(int command, bool enabled) const;

  bool IsBarShown() const { return m_shown; }
  void ShowBar(bool show);

  // Takes its strip off one side of the area and returns the rest.
  RECT Dock(const RECT& area);

 private:
  enum class Side { Top, Bottom, Left, Right };

  class Host : public Window {
   public:
    explicit Host(ToolBar& bar) : m_bar(bar) {}

   protected:
    LRESULT OnMessage(const Message& message) override;

   private:
    ToolBar& m_bar;
  };

  struct Drag {
    POINT start;
    std::optional<RECT> outline;
  };

  static RECT StripOf(RECT area, Side side, int thickness);
  void AddButtons(std::span<const ToolButton> buttons);
  SIZE WrapTo(int width) const;
  bool IsUpright() const { return m_side == Side::Left || m_side == Side::Right; }
  void PaintStrip() const;

  // Moving the bar: tool_bar_docking.cpp.
  std::optional<LRESULT> OnHostMessage(Host& host, const Message& message);
  void DockAt(Side side);
  void FloatAt(POINT screenPoint);
  void ToggleFloating();
  // Answers the size that the floating window needs.
  SIZE WrapAfloat() const;
  void SnapFloatingSize(RECT& window, WPARAM edge);
  std::optional<Side> SideAt(POINT screenPoint) const;
  RECT OutlineAt(POINT screenPoint) const;
  void ShowOutline(std::optional<RECT> outline);
  void BeginDrag(const Host& host, POINT screenPoint);
  void DragTo(POINT screenPoint);
  void Drop(POINT screenPoint);

  std::function<void()> m_relayout;
  WindowRef m_frame;
  Host m_strip{*this};
  Host m_palette{*this};
  int m_bitmapId = 0;
  ImageList m_images;
  std::vector<int> m_commands;

  bool m_shown = true;
  bool m_floating = false;
  Side m_side = Side::Top;
  // The buttons in a single row, and the width that the user gave them afloat.
  SIZE m_rowSize = {};
  int m_floatingWidth = 0;
  RECT m_dockArea = {};
  std::optional<Drag> m_drag;
};

}  // namespace ui

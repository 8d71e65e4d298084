// A child window that scrolls over a larger total area, with bars that appear only when the total does not fit.
#pragma once

#include "ui/window.h"

class CScrollWnd : public ui::Window {
 public:
  // In place of a mapping mode: the total always has the client area's size.
  static constexpr int kScaleToFit = -1;

  struct Extent {
    int mappingMode = 0;
    SIZE total = {};  // logical units
    SIZE page = {};   // pixels
    SIZE line = {};   // pixels
  };

  // All in logical units. A page of 0 is a tenth of the total, a line of 0 a tenth of the page.
  void SetScrollExtent(int mappingMode, SIZE total, SIZE page = {}, SIZE line = {});
  const Extent& GetScrollExtent() const { return m_extent; }

  POINT GetScrollOrigin() const;
  POINT GetPixelScrollOrigin() const;
  void ScrollToOrigin(POINT logical);
  void ScrollToPixelOrigin(POINT origin);
  // Only moves the bars; the caller repaints.
  void ScrollToCentre(POINT point);

  // For windows other than the preview: scroll_window_fit.cpp.
  void SetFitExtent(SIZE total);
  void ResizeParentToFit() const;
  void FillOutsideTotal(HDC dc, HBRUSH brush) const;

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

  // `bar` is SB_HORZ or SB_VERT, `code` a scroll bar's request. Both answer whether the position changes.
  virtual bool HandleScroll(int bar, int code, int position, bool doScroll);
  virtual bool ScrollByDelta(SIZE delta, bool doScroll);

 private:
  bool HasBar(int bar) const;
  int ScrollLimit(int bar) const;
  POINT WithinLimits(POINT origin) const;
  SIZE SizeWithoutBars() const;
  void UpdateBars();
  void SetBar(int bar, bool needed, int total, int available) const;

  Extent m_extent;
  SIZE m_totalPixels = {};
  bool m_insideUpdate = false;
};

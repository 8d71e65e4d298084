// Small drawing helpers, on top of the contexts and selections of win/gdi.h.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "win/gdi.h"

namespace ui {

inline void DestroyImageList(HIMAGELIST list) { ImageList_Destroy(list); }
using ImageList = win::Owner<HIMAGELIST, DestroyImageList>;

// A context that draws into a bitmap, or from it.
class BitmapDc {
 public:
  BitmapDc(HDC like, HBITMAP bitmap) : m_dc(CreateCompatibleDC(like)), m_selection(m_dc.Get(), bitmap) {}
  operator HDC() const { return m_dc.Get(); }

 private:
  win::MemoryDc m_dc;
  win::Selection m_selection;
};

class [[nodiscard]] WaitCursor {
 public:
  WaitCursor() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { SetCursor(m_previous); }

 private:
  HCURSOR m_previous;
};

inline HBRUSH StockBrush(int brush) { return static_cast<HBRUSH>(GetStockObject(brush)); }

void DrawLine(HDC dc, POINT from, POINT to);
SIZE TextSize(HDC dc, const std::string& text);
SIZE BitmapSize(HBITMAP bitmap);
// Draws a bitmap resource, leaving out the pixels of one colour.
void DrawMaskedBitmap(HDC dc, int bitmapId, POINT topLeft, COLORREF transparent);

}  // namespace ui

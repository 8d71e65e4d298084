// Lines, texts and bitmaps.
#include "ui/drawing.h"

#include "ui/resources.h"

namespace ui {

void DrawLine(HDC dc, POINT from, POINT to) {
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
}

SIZE TextSize(HDC dc, const std::string& text) {
  SIZE size = {};
  GetTextExtentPoint32A(dc, text.c_str(), text.size(), &size);
  return size;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP description = {};
  GetObjectA(bitmap, sizeof description, &description);
  return {description.bmWidth, description.bmHeight};
}

void DrawMaskedBitmap(HDC dc, int bitmapId, POINT topLeft, COLORREF transparent) {
  const win::Bitmap bitmap = LoadBitmapResource(bitmapId);
  if (!bitmap) return;
  const SIZE size = BitmapSize(bitmap.Get());
  const ImageList list(ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, 1, 0));
  ImageList_AddMasked(list.Get(), bitmap.Get(), transparent);
  ImageList_Draw(list.Get(), 0, dc, topLeft.x, topLeft.y, ILD_TRANSPARENT);
}

}  // namespace ui

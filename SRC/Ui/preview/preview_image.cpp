// Only the visible part is stretched, straight from the manager's pixels, so zooming in shows more detail and costs no
// more memory.
#include "preview/preview_image.h"

#include <cstdlib>
#include <utility>

#include "ui/drawing.h"
#include "ui/geometry.h"
#include "win/dib.h"
#include "win/memory.h"

// The header is tested before the lock is taken. A bitmap stored top down has a negative height,
// so -1150 is kept as 1150. When the bitmap is dropped m_size keeps its old value, which is why
// Size looks at the pointer first.
void PreviewImage::Set(const BITMAPINFOHEADER* bitmap) {
  if (!win::IsReadable(bitmap, sizeof *bitmap)) bitmap = nullptr;
  const win::Guard guard(m_lock);
  m_bitmap = bitmap;
  if (bitmap) m_size = {bitmap->biWidth, std::abs(bitmap->biHeight)};
  m_cacheIsStale = true;
}

std::optional<SIZE> PreviewImage::Size() const {
  const win::Guard guard(m_lock);
  return m_bitmap ? std::optional(m_size) : std::nullopt;
}

bool PreviewImage::Paint(HDC dc, SIZE client, const RECT& bounds, const CDwelDispatch& dispatch) {
  if (!RefreshCache(dc, client, bounds, dispatch)) return false;
  // The lock is already released here: the copy reads only the cache, which belongs to the
  // window's thread.
  dispatch.RealizeHalftonePalette(dc);
  BitBlt(dc, 0, 0, client.cx, client.cy, ui::BitmapDc(dc, m_cache.Get()), 0, 0, SRCCOPY);
  return true;
}

bool PreviewImage::RefreshCache(HDC dc, SIZE client, const RECT& bounds, const CDwelDispatch& dispatch) {
  const bool resized = !m_cache || client.cx != m_cachedClient.cx || client.cy != m_cachedClient.cy;
  // Made from the window's DC, because a bitmap compatible with a fresh memory DC would be
  // monochrome.
  if (resized) m_cache.Reset(CreateCompatibleBitmap(dc, client.cx, client.cy));
  if (!m_cache) return false;
  // A new cache bitmap holds no picture yet, so it has to be filled even if the bounds are the
  // same.
  const bool moved = resized || !ui::SameRect(bounds, m_cachedBounds);
  m_cachedClient = client;
  m_cachedBounds = bounds;

  const ui::BitmapDc cache(dc, m_cache.Get());
  dispatch.RealizeHalftonePalette(cache);
  SetStretchBltMode(cache, COLORONCOLOR);

  const win::Guard guard(m_lock);
  if (!m_bitmap) return false;
  // The exchange stands first so that the flag is cleared even when the bounds moved too; after
  // the || it would be skipped and the next paint would stretch again.
  if (std::exchange(m_cacheIsStale, false) || moved) {
    StretchDIBits(cache, bounds.left, bounds.top, ui::Width(bounds), ui::Height(bounds), 0, 0, m_size.cx, m_size.cy,
                  win::DibPixels(*m_bitmap), reinterpret_cast<const BITMAPINFO*>(m_bitmap), DIB_RGB_COLORS, SRCCOPY);
  }
  return true;
}

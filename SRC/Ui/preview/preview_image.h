// The manager's preview bitmap as the window sees it. The manager owns the memory and takes the pointer back before it
// frees it, from any thread. The lock is held only to swap the pointer and to read through it, never across a message,
// so the scan thread and the window's thread cannot wait for each other.
#pragma once

#include <windows.h>

#include <optional>

#include "frame/dispatch.h"
#include "win/sync.h"

class PreviewImage {
 public:
  // A pointer whose header cannot be read counts as no bitmap.
  void Set(const BITMAPINFOHEADER* bitmap);
  std::optional<SIZE> Size() const;

  // Paints the client area with the bitmap stretched to `bounds`. False when there is no bitmap. The stretched
  // picture is kept until the bitmap, the bounds or the client size change.
  bool Paint(HDC dc, SIZE client, const RECT& bounds, const CDwelDispatch& dispatch);

 private:
  bool RefreshCache(HDC dc, SIZE client, const RECT& bounds, const CDwelDispatch& dispatch);

  mutable win::Lock m_lock;
  const BITMAPINFOHEADER* m_bitmap = nullptr;
  SIZE m_size = {};
  bool m_cacheIsStale = true;

  // The window's thread alone touches these.
  win::Bitmap m_cache;
  SIZE m_cachedClient = {};
  RECT m_cachedBounds = {};
};

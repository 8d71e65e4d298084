// How preview pixels lie in the preview window's client area, and the steps of the zoom.
#pragma once

#include <windows.h>

struct Viewport {
  SIZE client = {};
  SIZE image = {};
  double zoom = 1.0;
  POINT scroll = {};

  // The zoomed image's size in client pixels.
  SIZE Total() const;
  // Where the whole image lies, in client pixels.
  RECT ImageBounds() const;
  POINT ImageToClient(POINT point) const;
  RECT ImageToClient(const RECT& rect) const;
  // The result is kept within the image.
  POINT ClientToImage(POINT point) const;
  RECT ClientToImage(const RECT& rect) const;
};

constexpr double kNoZoom = 1.0;
constexpr double kMostZoom = 4.0;

double NextZoomIn(double zoom);
double NextZoomOut(double zoom);

// The largest rectangle of the image's shape that fits into the offered one, centred in it.
RECT FitShape(const RECT& offered, SIZE image);

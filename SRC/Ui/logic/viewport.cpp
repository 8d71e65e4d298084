// The image is stretched over the client area times the zoom, and then shifted by the scroll position.
#include "logic/viewport.h"

#include <algorithm>
#include <array>

#include "ui/geometry.h"

namespace {

constexpr std::array kZoomSteps = {kNoZoom, 1.5, 2.0, 3.0, kMostZoom};

LONG ToClient(LONG value, LONG client, LONG image, double zoom, LONG scroll) {
  if (image <= 0) return 0;
  return static_cast<LONG>(value * zoom * client / image + 0.5) - scroll;
}

LONG ToImage(LONG value, LONG client, LONG image, double zoom, LONG scroll) {
  if (client <= 0 || image <= 0) return 0;
  return std::clamp<LONG>((value + scroll) / zoom * image / client + 0.5, 0, image);
}

RECT Between(POINT topLeft, POINT bottomRight) { return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}; }

}  // namespace

SIZE Viewport::Total() const { return {static_cast<LONG>(client.cx * zoom), static_cast<LONG>(client.cy * zoom)}; }

RECT Viewport::ImageBounds() const { return ui::RectAt({-scroll.x, -scroll.y}, Total()); }

POINT Viewport::ImageToClient(POINT point) const {
  return {ToClient(point.x, client.cx, image.cx, zoom, scroll.x),
          ToClient(point.y, client.cy, image.cy, zoom, scroll.y)};
}

RECT Viewport::ImageToClient(const RECT& rect) const {
  return Between(ImageToClient(ui::TopLeft(rect)), ImageToClient(ui::BottomRight(rect)));
}

POINT Viewport::ClientToImage(POINT point) const {
  return {ToImage(point.x, client.cx, image.cx, zoom, scroll.x), ToImage(point.y, client.cy, image.cy, zoom, scroll.y)};
}

RECT Viewport::ClientToImage(const RECT& rect) const {
  return Between(ClientToImage(ui::TopLeft(rect)), ClientToImage(ui::BottomRight(rect)));
}

double NextZoomIn(double zoom) {
  const auto next = std::ranges::upper_bound(kZoomSteps, zoom);
  return next == kZoomSteps.end() ? kMostZoom : *next;
}

double NextZoomOut(double zoom) {
  const auto current = std::ranges::lower_bound(kZoomSteps, zoom);
  return current == kZoomSteps.begin() ? kNoZoom : *std::prev(current);
}

RECT FitShape(const RECT& offered, SIZE image) {
  if (image.cx <= 0 || image.cy <= 0) return offered;
  const SIZE room = ui::SizeOf(offered);
  const SIZE size = {std::min<LONG>(room.cx, MulDiv(room.cy, image.cx, image.cy)),
                     std::min<LONG>(room.cy, MulDiv(room.cx, image.cy, image.cx))};
  return ui::CentredIn(offered, size);
}

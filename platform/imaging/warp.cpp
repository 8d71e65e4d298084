// Free rotation and perspective distortion. Both map the centre of every new pixel back into the source and take the
// pixel found there, which leaves no holes and works for every class.
#include <cmath>
#include <numbers>
#include <numeric>

#include "instance.h"

namespace imaging {
namespace {

struct Place {
  double x;
  double y;
};

uint8_t WhiteByte(const Raster& raster) {
  if (raster.imageClass != ImageClass::Palette) return UINT8_MAX;
  const auto lightness = [](const Color& color) { return std::accumulate(color.begin(), color.end(), 0); };
  return static_cast<uint8_t>(std::ranges::max_element(raster.palette, {}, lightness) - raster.palette.begin());
}

template <typename Mapping>
Raster Warped(const Raster& source, int width, int height, Mapping toSource) {
  constexpr double kCentre = 0.5;
  Raster result = source.Blank(source.imageClass, width, height);
  std::ranges::fill(result.pixels, WhiteByte(source));
  const int bits = source.BitsPerPixel();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Place from = toSource(Place{x + kCentre, y + kCentre});
      if (from.x >= 0 && from.x < source.width && from.y >= 0 && from.y < source.height) {
        CopyBits(result.Row(y), x * bits, source.Row(static_cast<int>(from.y)), static_cast<int>(from.x) * bits, bits);
      }
    }
  }
  return result;
}

Raster Rotated(const Raster& source, unsigned degrees, POINT* origin) {
  constexpr double kHalfTurn = 180;
  constexpr double kRoundingNoise = 1e-6;  // keeps a quarter turn from gaining a row
  const double sine = std::sin(degrees * std::numbers::pi / kHalfTurn);
  const double cosine = std::cos(degrees * std::numbers::pi / kHalfTurn);
  const auto extent = [&](int along, int across) {
    return static_cast<int>(std::ceil(along * std::abs(cosine) + across * std::abs(sine) - kRoundingNoise));
  };
  const int width = extent(source.width, source.height);
  const int height = extent(source.height, source.width);
  const Place corner{(width - source.width * cosine - source.height * sine) / 2,
                     (height + source.width * sine - source.height * cosine) / 2};
  if (origin) *origin = {std::lround(corner.x), std::lround(corner.y)};
  return Warped(source, width, height, [&](Place to) {
    const double x = to.x - corner.x, y = to.y - corner.y;
    return Place{x * cosine - y * sine, x * sine + y * cosine};
  });
}

// Homogeneous coordinates: the cross product of two points is their line, and that of two lines their meeting point.
using Triple = std::array<double, 3>;

Triple Cross(const Triple& a, const Triple& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Triple& a, const Triple& b) { return std::inner_product(a.begin(), a.end(), b.begin(), 0.0); }

Triple Homogeneous(POINT point) { return {static_cast<double>(point.x), static_cast<double>(point.y), 1}; }

// The projection that takes four corners to those of the unit square. The left side, the top side and the diagonal
// from top right to bottom left become x = 0, y = 0 and x + y = 1; each is scaled to be 1 at the bottom right corner.
class Perspective {
 public:
  explicit Perspective(Corners corners) {
    const Triple topLeft = Homogeneous(corners[0]), topRight = Homogeneous(corners[1]);
    const Triple bottomRight = Homogeneous(corners[2]), bottomLeft = Homogeneous(corners[3]);
    const auto line = [&](const Triple& from, const Triple& to) {
      Triple through = Cross(from, to);
      const double atBottomRight = Dot(through, bottomRight);
      Require(atBottomRight != 0, kBadShape);
      for (double& term : through) term /= atBottomRight;
      return through;
    };
    m_left = line(topLeft, bottomLeft);
    m_top = line(topLeft, topRight);
    m_diagonal = line(topRight, bottomLeft);
    const bool convex = Dot(m_left, topRight) > 0 && Dot(m_top, bottomLeft) > 0 && Dot(m_diagonal, topLeft) < 0;
    Require(convex, kBadShape);
  }

  Place ToUnitSquare(Place place) const {
    const Triple point{place.x, place.y, 1};
    const double x = Dot(m_left, point), y = Dot(m_top, point);
    const double weight = x + y - Dot(m_diagonal, point);
    return {x / weight, y / weight};
  }

 private:
  Triple m_left;
  Triple m_top;
  Triple m_diagonal;
};

Raster Distorted(const Raster& source, Corners corners) {
  const Perspective perspective(corners);
  const auto columns = std::ranges::minmax(corners, {}, &POINT::x);
  const auto rows = std::ranges::minmax(corners, {}, &POINT::y);
  const int64_t width = int64_t{columns.max.x} - columns.min.x, height = int64_t{rows.max.y} - rows.min.y;
  Require(width <= kMaxSide && height <= kMaxSide, kBadSize);
  return Warped(source, static_cast<int>(width), static_cast<int>(height), [&](Place to) {
    const Place unit = perspective.ToUnitSquare({to.x + columns.min.x, to.y + rows.min.y});
    return Place{unit.x * source.width, unit.y * source.height};
  });
}

}  // namespace

Handle Rotate(const Instance& instance, unsigned degrees, POINT* origin, Progress* progress) {
  const ProgressScope scope(progress, instance);
  return Derive(instance, [&](const Raster& source) { return Rotated(source, degrees, origin); });
}

Handle Distort(const Instance& instance, Corners corners, Progress* progress) {
  const ProgressScope scope(progress, instance);
  return Derive(instance, [&](const Raster& source) { return Distorted(source, corners); });
}

}  // namespace imaging

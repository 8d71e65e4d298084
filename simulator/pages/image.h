// A page as plain grey pixels, 0 black and 255 white, top row first. Whatever was delivered (device lines, a DIB, a
// BMP file) and whatever was expected (Original::View) become an Image, so that one comparison serves every test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace sim {

inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kWhite = 255;
inline constexpr uint8_t kMidGrey = 128;

// In pixels.
struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Area&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, uint8_t grey = kWhite);

  // Lines of 1, 4 or 8 bits as the device packs them: first pixel in the high bits, 0 black.
  static Image FromLines(const void* lines, ptrdiff_t stride, int width, int height, int bits);
  // A header, its colour table and its rows in one block; 1, 4, 8, 24 or 32 bits. Throws when it is none.
  static Image FromDib(const void* packedDib);
  static Image FromBmpFile(const std::string& path);
  void SaveBmp(const std::string& path) const;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Dpi() const { return m_dpi; }  // as the bitmap's header gave it, else 0
  uint8_t At(int x, int y) const { return Row(y)[x]; }
  std::span<const uint8_t> Pixels() const { return m_pixels; }
  std::span<const uint8_t> Row(int y) const { return Pixels().subspan(size_t(y) * m_width, m_width); }
  std::span<uint8_t> Row(int y) { return std::span(m_pixels).subspan(size_t(y) * m_width, m_width); }

  Image Cropped(Area area) const;  // white beyond the edges
  Image Turned(int degreesClockwise) const;
  Image Mirrored() const;  // left to right
  Image Inverted() const;
  Image Mapped(const std::function<uint8_t(uint8_t)>& curve) const;
  // What the device makes of these pixels at 1 bit (white from the threshold up), 4 bits or 8.
  Image Reduced(int bits, uint8_t threshold = kMidGrey) const;

  bool operator==(const Image& other) const { return m_width == other.m_width && m_pixels == other.m_pixels; }

 private:
  static Image FromBitmap(const uint8_t* info, const uint8_t* rows);

  int m_width = 0;
  int m_height = 0;
  int m_dpi = 0;
  std::vector<uint8_t> m_pixels;
};

// Empty when the sizes agree and no pixel is further off than the tolerance. Otherwise it says how many are, where
// the first one lies, and whether the image is merely turned, mirrored or inverted.
std::string Difference(const Image& actual, const Image& expected, int tolerance = 0);

// The share of the pixels, 0 to 1, that are no further off than the tolerance; 0 when the sizes differ.
double Agreement(const Image& actual, const Image& expected, int tolerance = 0);

}  // namespace sim

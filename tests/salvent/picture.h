// Pictures as one number a pixel, so that a test can say what an operation must give without any packing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "salvent/image_enhance_interface.h"
#include "salvent/pelq_halo_interface.h"

// A pixel is 0 or 1, a grey level, or RGB(red, green, blue).
using Picture = std::vector<std::vector<unsigned>>;

inline Picture Draw(int width, int height, const std::function<unsigned(int x, int y)>& pixel) {
  Picture picture(height, std::vector<unsigned>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture[y][x] = pixel(x, y);
  }
  return picture;
}

inline unsigned White(int imageClass) {
  return imageClass == IMG_CLASS_BILEVEL ? 1 : imageClass == IMG_CLASS_RGB ? RGB(255, 255, 255) : 255;
}

inline Picture Noise(int imageClass, int width, int height) {
  uint32_t state = width * 1000 + height;
  return Draw(width, height, [&](int, int) {
    state = state * 1664525 + 1013904223;
    return (state >> 8 ^ state >> 20) & White(imageClass);
  });
}

inline std::unique_ptr<PelqImage> ImageFrom(int imageClass, const Picture& picture) {
  auto image = std::make_unique<PelqImage>();
  image->SetClass(imageClass);
  image->SetWidth(picture[0].size());
  image->SetHeight(picture.size());
  EXPECT_EQ(image->Create(), IMG_OK);
  for (unsigned y = 0; y < picture.size(); ++y) {
    // The bits behind a bilevel row's last pixel stay set, as stray bits from a scanner might be.
    std::vector<uint8_t> row(image->GetLineSize(0), 0xFF);
    for (unsigned x = 0; x < picture[y].size(); ++x) {
      if (imageClass != IMG_CLASS_BILEVEL) {
        std::memcpy(&row[x * image->GetPlanes()], &picture[y][x], image->GetPlanes());
      } else if (picture[y][x] == 0) {
        row[x / 8] ^= 0x80 >> x % 8;
      }
    }
    EXPECT_EQ(image->PutLineData(y, 1, row.data(), 0), IMG_OK);
  }
  return image;
}

inline Picture PictureOf(PelqImage& image) {
  const unsigned stride = image.GetLineSize(0) + 5;
  std::vector<uint8_t> rows(stride * image.GetHeight());
  EXPECT_EQ(image.GetData(nullptr, rows.data(), stride), IMG_OK);
  return Draw(image.GetWidth(), image.GetHeight(), [&](int x, int y) {
    if (image.GetClass() == IMG_CLASS_BILEVEL) return rows[y * stride + x / 8] >> (7 - x % 8) & 1u;
    unsigned pixel = 0;
    std::memcpy(&pixel, &rows[y * stride + x * image.GetPlanes()], image.GetPlanes());
    return pixel;
  });
}

// The picture in the new image that an operation hands out.
inline Picture Result(const std::function<int(PelqImage**)>& operation) {
  PelqImage* made = nullptr;
  EXPECT_EQ(operation(&made), 0);
  const std::unique_ptr<PelqImage> owner(made);
  return made ? PictureOf(*made) : Picture{};
}

class Enhancement : public testing::Test {
 protected:
  Enhancement() { EXPECT_EQ(enhance.InitImageEnhanceInterface(), ENH_OK); }

  C_ImageEnhanceInterface enhance;
  PelqHaloInterface operations;
};

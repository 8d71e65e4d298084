// Orientation, inversion and scaling against their definitions, at widths around every byte, word and tile edge.
#include "picture.h"

namespace {

void ForEveryShape(const std::function<void(int imageClass, int width, int height, const Picture&)>& check) {
  constexpr SIZE kSizes[] = {{1, 1}, {1, 9}, {7, 2}, {8, 8}, {9, 17}, {31, 1}, {33, 35}, {70, 64}};
  for (const int imageClass : {IMG_CLASS_BILEVEL, IMG_CLASS_GRAY, IMG_CLASS_RGB}) {
    for (const auto [width, height] : kSizes) {
      SCOPED_TRACE(testing::Message() << "class " << imageClass << ", " << width << " x " << height);
      check(imageClass, width, height, Noise(imageClass, width, height));
    }
  }
}

TEST_F(Enhancement, OrientsExactlyAndLeavesTheSource) {
  ForEveryShape([&](int imageClass, int w, int h, const Picture& p) {
    const auto image = ImageFrom(imageClass, p);
    const auto oriented = [&](Enh_Orient_Type action) {
      return Result([&](PelqImage** out) { return enhance.Orient(image.get(), action, out); });
    };
    EXPECT_EQ(oriented(ENH_ORIENT_FLIPH), Draw(w, h, [&](int x, int y) { return p[y][w - 1 - x]; }));
    EXPECT_EQ(oriented(ENH_ORIENT_FLIPV), Draw(w, h, [&](int x, int y) { return p[h - 1 - y][x]; }));
    EXPECT_EQ(oriented(ENH_ORIENT_ROT180), Draw(w, h, [&](int x, int y) { return p[h - 1 - y][w - 1 - x]; }));
    EXPECT_EQ(oriented(ENH_ORIENT_ROT90), Draw(h, w, [&](int x, int y) { return p[x][w - 1 - y]; }));
    EXPECT_EQ(oriented(ENH_ORIENT_ROT270), Draw(h, w, [&](int x, int y) { return p[h - 1 - x][y]; }));
    EXPECT_EQ(oriented(ENH_ORIENT_NONE), p);
  });
}

TEST_F(Enhancement, AQuarterTurnExchangesTheResolutions) {
  const auto image = ImageFrom(IMG_CLASS_GRAY, {{1, 2}});
  image->SetResolution(300, 600);
  PelqImage* turned = nullptr;
  ASSERT_EQ(enhance.Orient(image.get(), ENH_ORIENT_ROT90, &turned), ENH_OK);
  EXPECT_EQ(turned->GetXResolution(), 600u);
  EXPECT_EQ(turned->GetYResolution(), 300u);
  delete turned;
}

TEST_F(Enhancement, InvertsTheWholeImageOrJustARectangle) {
  ForEveryShape([&](int imageClass, int w, int h, const Picture& p) {
    const auto image = ImageFrom(imageClass, p);
    const unsigned white = White(imageClass);
    EXPECT_EQ(enhance.Invert(image.get(), nullptr, ENH_CHANNEL_ALL), ENH_OK);
    EXPECT_EQ(PictureOf(*image), Draw(w, h, [&](int x, int y) { return white - p[y][x]; }));

    const RECT part{w / 3, h / 2, w - 1 - w / 4, h - 1};
    EXPECT_EQ(enhance.Invert(image.get(), &part, ENH_CHANNEL_ALL), ENH_OK);
    EXPECT_EQ(PictureOf(*image), Draw(w, h, [&](int x, int y) {
                return x >= part.left && x <= part.right && y >= part.top ? p[y][x] : white - p[y][x];
              }));
  });
}

TEST_F(Enhancement, InvertsOnlyTheSelectedChannels) {
  const auto image = ImageFrom(IMG_CLASS_RGB, {{RGB(1, 2, 3)}});
  enhance.Invert(image.get(), nullptr, 1);
  enhance.Invert(image.get(), nullptr, ENH_CHANNEL_GREEN);
  EXPECT_EQ(PictureOf(*image), (Picture{{RGB(1, 253, 3)}}));
}

TEST_F(Enhancement, ScalesUpByRepeatingAndDownAgainWithoutLoss) {
  ForEveryShape([&](int imageClass, int w, int h, const Picture& p) {
    const auto scaled = [&](const Picture& source, int width, int height) {
      const auto image = ImageFrom(imageClass, source);
      return Result([&](PelqImage** out) { return enhance.Scale(image.get(), out, width, height, 1); });
    };
    const Picture large = Draw(3 * w, 2 * h, [&](int x, int y) { return p[y / 2][x / 3]; });
    EXPECT_EQ(scaled(p, 3 * w, 2 * h), large);
    EXPECT_EQ(scaled(large, w, h), p);
    EXPECT_EQ(scaled(scaled(p, w * 3 / 2, h), w, h), p);
  });
}

TEST_F(Enhancement, ARefusedOperationHandsOutNoImage) {
  const auto image = ImageFrom(IMG_CLASS_GRAY, {{1, 2}});
  PelqImage empty;
  const auto refusal = [&](const std::function<int(PelqImage**)>& operation) {
    PelqImage* out = &empty;
    const unsigned result = operation(&out);
    EXPECT_EQ(out, nullptr);
    return result;
  };
  EXPECT_EQ(refusal([&](auto out) { return enhance.Orient(nullptr, ENH_ORIENT_FLIPH, out); }), 8001u);
  EXPECT_EQ(refusal([&](auto out) { return enhance.Orient(&empty, ENH_ORIENT_FLIPH, out); }), 8001u);
  EXPECT_EQ(refusal([&](auto out) { return enhance.Orient(image.get(), ENH_ORIENT_RESERVED3, out); }), 8012u);
  for (const unsigned side : {0u, 0x10002u}) {
    EXPECT_EQ(refusal([&](auto out) { return enhance.Scale(image.get(), out, side, 1, 1); }), 9u) << side;
  }
  EXPECT_EQ(refusal([&](auto out) { return enhance.Scale(image.get(), out, 65535, 65535, 1); }), 9u);

  const RECT outside{0, 0, 2, 0};
  EXPECT_EQ(enhance.Invert(image.get(), &outside, ENH_CHANNEL_ALL), 8001);
  EXPECT_EQ(PelqHaloInterface::TranslateError(-985), 8031u);
  EXPECT_EQ(PelqHaloInterface::TranslateError(-1), 8063u);
}

TEST_F(Enhancement, BuildsAPaletteBetweenTheSystemsColours) {
  const Picture colours = Draw(64, 64, [](int x, int y) { return RGB(4 * x, 4 * y, 2 * (x + y)); });
  const auto image = ImageFrom(IMG_CLASS_RGB, colours);
  PALETTEENTRY entries[256] = {};
  enhance.GetPalette(image.get(), entries);
  ASSERT_EQ(image->GetClass(), IMG_CLASS_PALETTE);

  const Picture indexes = PictureOf(*image);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const unsigned index = indexes[y][x];
      ASSERT_TRUE(index >= 10 && index <= 245);
      ASSERT_NEAR(entries[index].peRed, GetRValue(colours[y][x]), 16);
      ASSERT_NEAR(entries[index].peGreen, GetGValue(colours[y][x]), 16);
      ASSERT_NEAR(entries[index].peBlue, GetBValue(colours[y][x]), 16);
    }
  }
}

}  // namespace

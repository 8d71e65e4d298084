// The effects that no scan uses, each on a picture small enough to work out by hand.
#include "picture.h"

namespace {

TEST_F(Enhancement, EffectsInPlace) {
  PelqHaloInterface& op = operations;
  const RECT left{0, 0, 1, 0}, right{2, 0, 3, 0};
  const struct {
    const char* name;
    Picture before;
    std::function<unsigned(PelqImage*)> effect;
    Picture after;
  } cases[] = {
      {"blur", {{0, 0, 90, 0, 0}}, [&](auto i) { return op.Blur(i, nullptr, 1); }, {{0, 30, 30, 30, 0}}},
      {"sharpen", {{60, 60, 90, 90}}, [&](auto i) { return op.Sharpen(i, nullptr, 100); }, {{60, 50, 100, 90}}},
      {"despeckle", {{9, 200, 9, 12, 9}}, [&](auto i) { return op.Despeckle(i, nullptr, 3, 5); }, {{9, 9, 9, 12, 9}}},
      {"edges", {{50, 50, 60, 60}}, [&](auto i) { return op.Filter(i, nullptr, 2); }, {{0, 0, 30, 0}}},
      {"pixelize",
       {{0, 20, 7}, {40, 60, 9}, {1, 3, 5}},
       [&](auto i) { return op.Pixelize(i, nullptr, 2, ENH_CHANNEL_ALL); },
       {{30, 30, 8}, {30, 30, 8}, {2, 2, 5}}},
      {"posterize", {{80, 90, 200}}, [&](auto i) { return op.Posterize(i, nullptr, 3, 2); }, {{0, 127, 255}}},
      {"equalize", {{90, 91, 92, 93}}, [&](auto i) { return op.Equalize(i, nullptr, 100, 0); }, {{0, 85, 170, 255}}},
      {"merge", {{0, 10, 100, 200}}, [&](auto i) { return op.Merge(i, &left, i, &right); }, {{50, 105, 100, 200}}},
      {"shading", {{0, 128, 255}}, [&](auto i) { return op.AdjustShading(i, nullptr, -9, 20, -5); }, {{0, 148, 250}}},
      {"balance",
       {{0, 10, 100, 250, 255}},
       [&](auto i) { return op.AdjustBCGM(i, nullptr, 0, 0, 0, -30, 0, 0); },
       {{0, 0, 70, 245, 255}}},
  };
  for (const auto& [name, before, effect, after] : cases) {
    const auto image = ImageFrom(IMG_CLASS_GRAY, before);
    EXPECT_EQ(effect(image.get()), IMG_OK) << name;
    EXPECT_EQ(PictureOf(*image), after) << name;
    EXPECT_EQ(effect(nullptr), 8001u) << name;
  }
}

TEST_F(Enhancement, APreparedToneChangeIsAppliedOnRequestAndOnce) {
  const auto image = ImageFrom(IMG_CLASS_RGB, {{RGB(100, 100, 100)}});
  uint8_t table[256] = {};
  EXPECT_EQ(operations.GetBCGMLut(image.get(), nullptr, 10, 0, 100, 1, 2, 3, table), IMG_OK);
  EXPECT_EQ(table[100], 111);
  EXPECT_EQ(PictureOf(*image), (Picture{{RGB(100, 100, 100)}}));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(operations.ApplyBCGMLut(image.get(), nullptr), 0);
    EXPECT_EQ(PictureOf(*image), (Picture{{RGB(111, 112, 113)}}));
  }
  EXPECT_EQ(operations.ApplyBCGMLut(nullptr, nullptr), -999);
}

TEST_F(Enhancement, FreeRotationAndDistortionAgreeWithAQuarterTurn) {
  const auto image = ImageFrom(IMG_CLASS_BILEVEL, Noise(IMG_CLASS_BILEVEL, 11, 6));
  const Picture turned = Result([&](auto out) { return enhance.Orient(image.get(), ENH_ORIENT_ROT90, out); });
  POINT origin{};
  EXPECT_EQ(Result([&](auto out) { return operations.Rotate(image.get(), nullptr, out, 90, &origin); }), turned);
  EXPECT_EQ(std::pair(origin.x, origin.y), std::pair(0L, 11L));

  const POINT corners[] = {{5, 13}, {5, 2}, {11, 2}, {11, 13}};
  EXPECT_EQ(Result([&](auto out) { return operations.Distort(image.get(), nullptr, corners, out); }), turned);
  const POINT crossed[] = {{0, 0}, {9, 9}, {9, 0}, {0, 9}};
  PelqImage* out = nullptr;
  EXPECT_EQ(operations.Distort(image.get(), nullptr, crossed, &out), IMG_E_BAD_SHAPE);
}

TEST_F(Enhancement, ConvertsBetweenClassesAndDithersToTheSameLightness) {
  const auto image = ImageFrom(IMG_CLASS_RGB, {{RGB(255, 0, 0), RGB(200, 200, 200)}});
  EXPECT_EQ(operations.Convert(image.get(), IMG_CLASS_PALETTE), IMG_OK);
  const std::pair<int, Picture> steps[] = {
      {IMG_CLASS_GRAY, {{77, 200}}}, {IMG_CLASS_BILEVEL, {{0, 1}}}, {IMG_CLASS_RGB, {{0, White(IMG_CLASS_RGB)}}}};
  for (const auto& [imageClass, expected] : steps) {
    EXPECT_EQ(operations.Convert(image.get(), imageClass), IMG_OK);
    EXPECT_EQ(PictureOf(*image), expected);
  }

  for (const int method : {0, 1}) {
    const auto grey = ImageFrom(IMG_CLASS_GRAY, Draw(40, 40, [](int, int) { return 64; }));
    ASSERT_EQ(operations.Dither(grey.get(), method), IMG_OK);
    int white = 0;
    for (const auto& row : PictureOf(*grey)) white += std::ranges::count(row, 1u);
    EXPECT_NEAR(white, 400, 25) << method;
  }
}

}  // namespace

// The tone formulas at their ends and corners, and the application of tables to padded rows.
#include "picture.h"

namespace {

using Curve = std::array<uint8_t, 256>;

// The numbers fix the rounding and the order of the steps. Contrast turns about 95: at 100 it
// parts 94 from 95, at -100 both ends become 95. "both" expects contrast before brightness: 100
// becomes 104 and then 114, while 0 stays at 0 and then becomes 10. "gamma first" takes 128 to 63
// and then 73.
TEST(ToneCurves, PassThroughTheirKnownLevels) {
  const C_ImageEnhanceInterface e;
  const struct {
    const char* name;
    std::function<void(uint8_t*)> fill;
    std::vector<std::pair<int, int>> levels;
  } cases[] = {
      {"gamma 1", [&](auto c) { e.CurveFromGamma(c, 1); }, {{1, 0}, {2, 1}, {255, 254}}},
      {"gamma 0.1", [&](auto c) { e.CurveFromGamma(c, 0.1); }, {{0, 0}, {1, 146}, {255, 254}}},
      {"gamma 2", [&](auto c) { e.CurveFromGamma(c, 2); }, {{128, 63}}},
      {"contrast 100", [&](auto c) { e.CurveFromContrast(c, 100); }, {{94, 0}, {95, 255}}},
      {"contrast 50", [&](auto c) { e.CurveFromContrast(c, 50); }, {{47, 0}, {100, 104}, {174, 252}, {175, 255}}},
      {"contrast 0", [&](auto c) { e.CurveFromContrast(c, 0); }, {{1, 1}, {255, 255}}},
      {"contrast -100", [&](auto c) { e.CurveFromContrast(c, -100); }, {{0, 95}, {255, 95}}},
      {"brightness", [&](auto c) { e.CurveFromBrightness(c, -10.5); }, {{10, 0}, {12, 1}, {255, 244}}},
      {"both", [&](auto c) { e.CurveFromBC(c, 10, 50); }, {{0, 10}, {100, 114}, {171, 255}}},
      {"gamma first", [&](auto c) { e.CurveFromBCG(c, 10, 0, 2); }, {{0, 10}, {128, 73}}},
  };
  for (const auto& [name, fill, levels] : cases) {
    // Zeroed anew, so no level is left over from the case before.
    Curve curve{};
    fill(curve.data());
    for (const auto& [input, output] : levels) EXPECT_EQ(curve[input], output) << name << " at " << input;
  }
}

// Each row of four bytes is one RGB pixel and a byte of padding. The rows are plain chars, so the
// 0xF0 bytes also check that levels above 127 are looked up as unsigned.
TEST(ToneCurves, ColourTablesSkipThePaddingAndGreyOnesDoNot) {
  const C_ImageEnhanceInterface enhance;
  Curve plus[3];
  for (int i = 0; i < 3; ++i) enhance.CurveFromBrightness(plus[i].data(), i + 1);
  std::string rows = "aaaa\xF0\xF0\xF0\xF0";
  enhance.ApplyRGBLUT(2, 4, rows.data(), plus[0].data(), plus[1].data(), plus[2].data());
  EXPECT_EQ(rows, "bcda\xF1\xF2\xF3\xF0");
  enhance.ApplyGrayLUT(2, 4, rows.data(), plus[0].data());
  EXPECT_EQ(rows, "cdeb\xF2\xF3\xF4\xF1");
}

}  // namespace

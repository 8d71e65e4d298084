// What lies on the flatbed is what the application gets, pixel for pixel.
#include <algorithm>
#include <cmath>

#include "system_fixture.h"
#include "win/file.h"

namespace {

using Pixels = SystemTest;

// Runs its tests once for each scanner model; what does not depend on the model uses the plain
// fixture.
class PixelsOfModel : public SystemTest, public testing::WithParamInterface<sim::Model> {};
INSTANTIATE_TEST_SUITE_P(, PixelsOfModel, testing::ValuesIn(sim::kModels));

TEST_P(PixelsOfModel, ArriveAtEachDepthByEachMechanismInOneOpen) {
  UseModel(GetParam());
  Open();
  // The source stays open throughout, so anything that one depth or mechanism leaves behind would
  // spoil the next page.
  for (const TW_UINT16 mechanism : kMechanisms) {
    for (const int bits : {1, 4, 8}) {
      // Depths that the model lacks are skipped, and so are 4 bits in memory transfers.
      if (!sim::HasDepth(GetParam(), bits) || (bits == 4 && mechanism == TWSX_MEMORY)) continue;
      SCOPED_TRACE(win::Format("mechanism %d, %d bits", mechanism, bits));
      Choose(bits);
      const TwainPage page = ScanOne({mechanism});
      EXPECT_PAGE(page, Expected(0, bits));
      EXPECT_EQ(page.info.PixelType, bits == 1 ? TWPT_BW : TWPT_GRAY);
      EXPECT_EQ(page.info.BitsPerSample[0], bits);
      EXPECT_EQ(page.pending, 0);
    }
  }
  EXPECT_TRUE(scanner.Malformed().empty());
  // The source is still open here: the scanner is let go of after the scan, not only at the close.
  EXPECT_FALSE(scanner->IsReserved());
}

TEST_P(PixelsOfModel, TextEnhancementGivesTheSameBlackAndWhiteByEachMechanism) {
  UseModel(GetParam());
  TestKey::Product("Preference").Set("TextEnhance", 1);
  const sim::Original text = sim::Original::Text(1);
  scanner->PlaceOnFlatbed(text);
  Open();
  Choose(1);
  const sim::Image first = ImageOf(ScanOne());
  // Enhancement may change some pixels, so the page only has to come close to a plain reduction to
  // black and white. The file must then equal this first page exactly, while strips may differ in
  // under 0.5% of the pixels.
  EXPECT_GT(sim::Agreement(first, text.View(kArea, kDpi).Reduced(1)), 0.98);
  EXPECT_PAGE(ScanOne({TWSX_FILE}), first);
  EXPECT_GT(sim::Agreement(ImageOf(ScanOne({TWSX_MEMORY, 1000})), first), 0.995);

  Choose(8);
  // The setting is still on, but grey pages must come out as if it were not.
  EXPECT_PAGE(ScanOne(), text.View(kArea, kDpi).Mapped(NeutralTone));
}

TEST_F(Pixels, AWholePageKeepsItsSizeFromScanToScanAndMakesTheRightFile) {
  Open();
  ASSERT_EQ(twain->SetResolution(200), kSuccess);
  // 1696 pixels at 1 bit are 212 bytes, a multiple of 4, so the bitmap's rows need no padding.
  const sim::Image expected = Expected(0, 1, {0, 0, 1696, 2200}, 200, 200);
  EXPECT_PAGE(ScanOne(), expected);
  EXPECT_PAGE(ScanOne({TWSX_FILE}), expected);

  const std::string file = win::ReadWholeFile("page.bmp").value();
  const auto& header = *reinterpret_cast<const BITMAPFILEHEADER*>(file.data());
  const auto& info = *reinterpret_cast<const BITMAPINFOHEADER*>(file.data() + sizeof header);
  // 14 bytes of file header, 40 of info header and two palette entries of 4 bytes make 62.
  EXPECT_EQ(header.bfOffBits, 62u);
  EXPECT_EQ(info.biSizeImage, 212u * 2200);
  EXPECT_EQ(file.size(), 62 + info.biSizeImage);
  // 200 dots per inch divided by 0.0254 metres per inch is 7874.
  EXPECT_EQ(info.biXPelsPerMeter, 7874);
}

TEST_F(Pixels, StripsOfAnyLegalSizeMakeThePage) {
  OpenFlatbed();
  for (const int bits : {8, 1}) {
    Choose(bits);
    const uint32_t row = win::RowBytes(kArea.width, bits);
    // One row is the smallest strip. 2 * row - 1 has room for only one whole row and 7 * row + 3
    // for seven, so the bytes left over must not shift or lose lines.
    for (const uint32_t bytes : {row, 2 * row - 1, 7 * row + 3, 64 * row, 128 * row}) {
      EXPECT_PAGE(ScanOne({TWSX_MEMORY, bytes}), Expected(0, bits)) << bits << " bits in strips of " << bytes;
    }
  }
}

TEST_F(Pixels, AFrameMeansTheSameInEachUnit) {
  OpenFlatbed();
  const struct {
    TW_UINT16 unit;
    double perInch;
    double nudge;  // fixed point cuts a length in centimetres just short of its pixel
  } units[] = {{TWUN_CENTIMETERS, 2.54, 0.001}, {TWUN_PIXELS, kDpi, 0}, {TWUN_INCHES, 1, 0}};
  for (const auto& [unit, inch, nudge] : units) {
    ASSERT_EQ(twain->Set(ICAP_UNITS, unit), kSuccess);
    // Edges at 1, 1, 3 and 2.5 inches give 300, 300, 600 and 450 pixels at 300 dpi. 2.54 cm in
    // steps of 1/65536 falls just below 300 pixels and would be cut to 299. The far edges get the
    // nudge twice, so that width and height stay above their pixels too.
    ASSERT_EQ(twain->SetFrame(inch + nudge, inch + nudge, 3 * inch + 2 * nudge, 2.5 * inch + 2 * nudge), kSuccess);
    EXPECT_PAGE(ScanOne(), Expected(0, 8, {300, 300, 600, 450})) << "unit " << unit;
  }
}

TEST_F(Pixels, OddWidthsAndUnequalResolutionsArriveAsAnnounced) {
  Open();
  // Widths are cut to whole bytes: 603 pixels at 4 bits give 301 bytes or 602 pixels, and 615 at 1
  // bit give 76 bytes or 608. At 8 bits nothing is cut.
  const struct {
    int bits, xDpi, yDpi, width, delivered;
  } cases[] = {{8, 300, 300, 601, 601},
               {4, 300, 300, 603, 602},
               {1, 300, 300, 615, 608},
               {8, 200, 400, 333, 333},
               {1, 600, 150, 700, 696}};
  for (const auto& [bits, xDpi, yDpi, width, delivered] : cases) {
    SCOPED_TRACE(win::Format("%d bits, %d x %d dpi", bits, xDpi, yDpi));
    // Resolutions count per current unit, and the previous case left the unit at pixels. The frame
    // comes last because its pixels depend on the resolutions.
    twain->Set(ICAP_UNITS, TWUN_INCHES);
    Choose(bits);
    twain->SetFix32(ICAP_XRESOLUTION, xDpi);
    twain->SetFix32(ICAP_YRESOLUTION, yDpi);
    twain->Set(ICAP_UNITS, TWUN_PIXELS);
    ASSERT_EQ(twain->SetFrame(0, 0, width, 431), kSuccess);
    const TwainPage page = ScanOne();
    EXPECT_PAGE(page, Expected(0, bits, {0, 0, delivered, 431}, xDpi, yDpi));
    EXPECT_EQ(page.info.XResolution.Whole, xDpi);
    EXPECT_EQ(page.info.YResolution.Whole, yDpi);
  }
}

TEST_F(Pixels, BrightnessContrastAndGammaShapeTheGreys) {
  OpenFlatbed();
  // Contrast 400 stretches the neutral tones 38 to 191 over 0 to 255, and -1000 flattens all of
  // them to 95. The gamma curve starts from the raw grey: 240 becomes 133.
  const struct {
    TW_UINT16 cap;
    double value;
    double (*curve)(uint8_t);
  } tones[] = {
      {ICAP_BRIGHTNESS, 400, [](uint8_t grey) { return NeutralTone(grey) + 40.0; }},
      {ICAP_CONTRAST, 400, [](uint8_t grey) { return (NeutralTone(grey) - 38) * 255 / 153.0; }},
      {ICAP_CONTRAST, -1000, [](uint8_t) { return 95.0; }},
      {ICAP_GAMMA, 10, [](uint8_t grey) { return std::pow(grey / 256.0, 10) * 255; }},
  };
  const sim::Image original = sim::Original::Pattern(0).View(kArea, kDpi);
  for (const auto& tone : tones) {
    uint8_t table[256];
    // Clamped first, because converting a double outside the range of uint8_t is undefined. The
    // fraction is dropped.
    for (int grey = 0; grey < 256; ++grey) table[grey] = std::clamp(tone.curve(grey), 0.0, 255.0);
    ASSERT_EQ(twain->SetFix32(tone.cap, tone.value), kSuccess);
    EXPECT_PAGE(ScanOne(), original.Mapped([&](uint8_t grey) { return table[grey]; })) << tone.cap;
    // Each tone is undone before the next, so the curves do not add up, and the last scan shows
    // that nothing remains.
    ASSERT_EQ(twain->Get(tone.cap, MSG_RESET).result, kSuccess);
  }
  EXPECT_PAGE(ScanOne(), Expected(0));
}

TEST_F(Pixels, AFrameTurnedInsideOutOrOffTheBedStillGivesWhatIsAnnounced) {
  OpenFlatbed();
  const double frames[][4] = {{3, 3, 2, 2}, {1, 1, 1, 1}, {20, 0, 2, 1}, {-1, -1, 1.5, 1.5}, {16.5, 16.5, 40, 40}};
  for (const auto& [left, top, right, bottom] : frames) {
    // The result is deliberately not checked: the frame may be refused or adjusted, but the scan
    // that follows must still give a page with some width.
    twain->SetFrame(left, top, right, bottom);
    EXPECT_GT(ImageOf(ScanOne()).Width(), 0) << left;
  }
}

}  // namespace

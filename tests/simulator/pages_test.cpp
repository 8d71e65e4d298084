// The originals, and the images with which every other test judges a delivered page.
#include <gtest/gtest.h>

#include <filesystem>

#include "simulator/pages/original.h"

namespace {

using sim::Difference;
using sim::Image;
using sim::Original;

// In inches: 300 x 150 pixels at 300 dpi, the size that the expected texts below quote.
constexpr sim::PaperSize kCard{1, 0.5};

TEST(Pages, APatternTellsItsPageAndPlaceEvenInBlackAndWhite) {
  const auto view = [](int page, int left, int top) {
    return Original::Pattern(page).View({left, top, 200, 200}, 300).Reduced(1);
  };
  // Unrelated black and white pictures agree in about half of their pixels by chance. So 0.5 means
  // that another page, a shift by a single pixel, a turn or a mirroring leaves no likeness behind.
  const Image page = view(1, 0, 0);
  for (const Image& other : {view(2, 0, 0), view(1, 1, 0), view(1, 0, 1), page.Turned(90), page.Turned(180),
                             page.Mirrored(), page.Turned(90).Mirrored()}) {
    EXPECT_NEAR(sim::Agreement(page, other), 0.5, 0.1);
  }
}

TEST(Pages, TurnClockwise) {
  const Original original = Original::Pattern(1, kCard);
  const Image upright = original.View(300);
  // This fixes the direction: the top row becomes the right column, so (7, 0) moves to (149, 7).
  // The loop below only compares two ways of turning and would pass if both went the wrong way.
  EXPECT_EQ(upright.Turned(90).At(upright.Height() - 1, 7), upright.At(7, 0));
  for (const int degrees : {0, 90, 180, 270}) {
    EXPECT_EQ(Difference(original.Turned(degrees).View(300), upright.Turned(degrees)), "");
  }
}

TEST(Pages, ADifferenceSaysWhatIsWrong) {
  const Image page = Original::Pattern(1, kCard).View(300);
  Image spotted = page;
  // The level changes by 2, so the tolerance of 2 below just accepts it.
  spotted.Row(3)[5] ^= 2;
  EXPECT_TRUE(Difference(spotted, page).starts_with("1 of 300 x 150 pixels differ; the first, at (5, 3)"));
  EXPECT_EQ(Difference(spotted, page, 2), "");
  EXPECT_EQ(Difference(page.Turned(270), page),
            "the size is 150 x 300 instead of 300 x 150; it is turned clockwise by 270");
}

TEST(Pages, ABmpFileBecomesAnOriginalUnlessItIsCutShort) {
  // BMP rows are padded to a multiple of four bytes, which 33 pixels of one byte would not fill.
  const Image page = Original::Pattern(1).View({0, 0, 33, 20}, 300);
  page.SaveBmp("page.bmp");
  EXPECT_EQ(Difference(Original::FromBmpFile("page.bmp").View(300), page), "");
  std::filesystem::resize_file("page.bmp", std::filesystem::file_size("page.bmp") - 1);
  EXPECT_THROW(Original::FromBmpFile("page.bmp"), std::runtime_error);
}

TEST(Pages, PrintedPagesCarryInkInTheirLowerHalf) {
  for (const Original& original : {Original::Text(1, {4, 5}), Original::Sample()}) {
    const Image page = original.View(100).Reduced(1);
    const Image lower = page.Cropped({0, page.Height() / 2, page.Width(), page.Height() / 2});
    // Compared with a blank white image, the agreement is the share of white: between 2 and 40
    // percent must be ink.
    const double white = sim::Agreement(lower, Image(lower.Width(), lower.Height()));
    EXPECT_GT(white, 0.6);
    EXPECT_LT(white, 0.98);
  }
}

}  // namespace

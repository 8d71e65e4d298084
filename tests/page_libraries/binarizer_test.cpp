// SNQLIB32.DLL on pages whose ink is known, spoilt as a poor copy and a poor scan would spoil them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <random>

#include "binarizer/snqlib.h"
#include "page_tools.h"
#include "support/guarded_buffer.h"
#include "win/dib.h"
#include "win/handles.h"

namespace {

using sim::Image;

constexpr int kWidth = 603, kHeight = 240;
constexpr snqlib::Parameters kDeviceParameters{8, 1, {1, 1, 1, 0}, 0.1f, 2.8f, 35.0f, 240, 35, 64, 64};

struct Scan {
  const char* name;
  int paperLeft;
  int paperRight;
  int inkPercent;  // of the paper's brightness
  int noise;       // standard deviation
};

constexpr Scan kClean{"clean", 245, 245, 10, 0};
constexpr Scan kShadow{"shadow", 75, 240, 30, 3};
constexpr Scan kTinted{"tinted", 110, 110, 35, 4};
constexpr Scan kFaint{"faint", 240, 240, 82, 2};
constexpr Scan kNoisy{"noisy", 200, 200, 50, 9};
constexpr Scan kSoftScans[] = {{"white", 230, 230, 10, 2}, {"grey", 150, 150, 25, 2}};

Image Scanned(const Image& ink, const Scan& scan) {
  const auto at = [&](int x, int y) {
    return ink.At(std::clamp(x, 0, ink.Width() - 1), std::clamp(y, 0, ink.Height() - 1));
  };
  std::mt19937 random;
  return Repainted(ink, [&](int x, int y, int level) {
    const int soft = (4 * level + at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1)) / 8;
    const int paper = scan.paperLeft + (scan.paperRight - scan.paperLeft) * x / ink.Width();
    const int reflected = paper * (scan.inkPercent + (100 - scan.inkPercent) * soft / sim::kWhite) / 100;
    // The heads among 64 tosses of a coin: 32 on average, with a standard deviation of 4.
    const int heads = std::popcount(random()) + std::popcount(random());
    return std::clamp(reflected + (heads - 32) * scan.noise / 4, 0, 255);
  });
}

// A soft lens spreads each pixel over two more to either side along the row, and down the page too when it is round.
Image ThroughSoftLens(const Image& ink, const Scan& scan, bool isRound) {
  constexpr int kSpread[] = {1, 4, 9, 4, 1}, kSpreadSum = 19;
  const int reach = isRound ? 2 : 0;
  std::mt19937 random;
  return Repainted(ink, [&](int x, int y, int) {
    int spread = 0;
    for (int down = -reach; down <= reach; ++down) {
      const int rowWeight = isRound ? kSpread[down + 2] : kSpreadSum;
      for (int along = -2; along <= 2; ++along) {
        const int level = ink.At(std::clamp(x + along, 0, ink.Width() - 1), std::clamp(y + down, 0, ink.Height() - 1));
        spread += rowWeight * kSpread[along + 2] * (sim::kWhite - level);
      }
    }
    const int paper = scan.paperLeft, depth = paper * (100 - scan.inkPercent) / 100;
    const int heads = std::popcount(random()) + std::popcount(random());
    return paper - depth * spread / (kSpreadSum * kSpreadSum) / sim::kWhite + (heads - 32) * scan.noise / 4;
  });
}

// The writing on the back of a thin sheet as the paper spreads it, through a soft lens `passes` times over, in levels
// of its light: white where the back is bare.
Image BlurredByThePaper(const Image& back, int passes) {
  Image light = back;
  for (int pass = 0; pass < passes; ++pass)
    light = ThroughSoftLens(light, {"back", sim::kWhite, sim::kWhite, 0, 0}, true);
  return light;
}

// The scan of the front with the back showing through it, as deep as `backPercent` of the paper's light allows.
Image ShowingThrough(const Image& front, const Image& backLight, int backPercent) {
  return Repainted(front, [&](int x, int y, int level) {
    return level * (100 - (100 - backPercent) * (sim::kWhite - backLight.At(x, y)) / sim::kWhite) / 100;
  });
}

// Textured or recycled paper: grain a few pixels across and broader clouds, each up to `grainPercent` of the paper's
// light, and on laid paper the close lines of its mould as well, `laidPercent` deep.
Image OnTexturedPaper(const Image& scan, bool isLaid, int grainPercent = 5, int laidPercent = 6) {
  constexpr int kFine = 4, kBroad = 24, kLaidPitch = 12;
  std::mt19937 random(isLaid);
  std::uniform_int_distribution<int> grain(-grainPercent, grainPercent);
  const auto field = [&](int scale) {
    std::vector<int> knots((scan.Width() / scale + 2) * (scan.Height() / scale + 2));
    for (int& knot : knots) knot = grain(random);
    return [knots = std::move(knots), scale, across = scan.Width() / scale + 2](int x, int y) {
      const int left = x / scale, top = y / scale, dx = x % scale, dy = y % scale;
      const auto knot = [&](int column, int row) { return knots[row * across + column]; };
      const int upper = knot(left, top) * (scale - dx) + knot(left + 1, top) * dx;
      const int lower = knot(left, top + 1) * (scale - dx) + knot(left + 1, top + 1) * dx;
      return (upper * (scale - dy) + lower * dy) / (scale * scale);
    };
  };
  const auto fine = field(kFine), broad = field(kBroad);
  return Repainted(scan, [&](int x, int y, int level) {
    const int laid = isLaid && y % kLaidPitch < 2 ? laidPercent : 0;
    return std::clamp(level * (100 + fine(x, y) + broad(x, y) - laid) / 100, 0, 255);
  });
}

int InkCount(const Image& image) { return std::ranges::count(image.Pixels(), sim::kBlack); }

// Pairs of heavy strokes down the page from `top`, a gap one pixel wide between the two of each pair.
constexpr int kPairPitch = 20, kPairStroke = 4;
Image StrokePairs(int top) {
  Image ink(8 * kPairPitch, 48);
  for (int x = 0; x < ink.Width(); ++x) {
    const bool isInk = x % kPairPitch < 2 * kPairStroke + 1 && x % kPairPitch != kPairStroke;
    for (int y = top; y < ink.Height(); ++y) ink.Row(y)[x] = isInk ? sim::kBlack : sim::kWhite;
  }
  return ink;
}

// The ink in the gaps of the stroke pairs, down to `rows`.
int InkInGaps(const Image& result, int rows) {
  int ink = 0;
  for (int gap = kPairStroke; gap < result.Width(); gap += kPairPitch)
    ink += InkCount(result.Cropped({gap, 0, 1, rows}));
  return ink;
}

// Heavy stripes half a pitch wide that step `run` pixels along the row from one row to the next.
Image SlantingStripes(int pitch, int run) {
  Image ink(192, 96);
  for (int y = 10; y < 86; ++y) {
    for (int x = 8; x < 184; ++x) ink.Row(y)[x] = (x + run * y) % pitch < pitch / 2 ? sim::kBlack : sim::kWhite;
  }
  return ink;
}

// The harmonic mean of how much of the ink was found and how much of what was found is ink.
double FMeasure(const Image& result, const Image& ink) {
  const Image common = Repainted(result, [&](int x, int y, int level) { return level | ink.At(x, y); });
  return 2.0 * InkCount(common) / (InkCount(result) + InkCount(ink));
}

class Binarizer : public testing::Test {
 protected:
  ~Binarizer() override { m_end(m_job); }

  void Restart(const snqlib::Parameters& parameters = snqlib::kDefaultParameters) {
    ASSERT_TRUE(m_end(m_job));
    m_job = m_start();
    ASSERT_TRUE(m_setParameters(m_job, &parameters));
  }

  Image Binarize(const Image& page, int blockRows = 64) const {
    const int greyStride = win::RowBytes(page.Width(), 8), stride = win::RowBytes(page.Width(), 1);
    const GuardedBuffer grey(Pack(page, 8, greyStride)), result(stride * page.Height());
    for (int y = 0; y < page.Height(); y += blockRows) {
      const snqlib::Block block{grey.Data() + y * greyStride, result.Data() + y * stride, page.Width(),
                                std::min(blockRows, page.Height() - y)};
      EXPECT_TRUE(m_binarize(m_job, &block));
    }
    const Image padded = Image::FromLines(result.Data(), stride, stride * 8, page.Height(), 1);
    EXPECT_EQ(InkCount(padded.Cropped({page.Width(), 0, 32, page.Height()})), 0) << "the padding is not white";
    return padded.Cropped({0, 0, page.Width(), page.Height()});
  }

  win::Library m_library = win::Library::Load("SNQLIB32.DLL");
  snqlib::StartJob* m_start = m_library.Find<snqlib::StartJob>("StartSNQRJOB32");
  snqlib::SetParameters* m_setParameters = m_library.Find<snqlib::SetParameters>("SetSNQRParameter32");
  snqlib::Binarize* m_binarize = m_library.Find<snqlib::Binarize>("SNQRBinarize32");
  snqlib::EndJob* m_end = m_library.Find<snqlib::EndJob>("EndSNQRJOB32");
  uint32_t m_job = m_start();
  Image m_text = SetText(kEnglish, kWidth, kHeight, {.pixels = 36});
};

TEST_F(Binarizer, FindsTheTextOfPoorOriginalsAndLeavesTheirBlankPagesWhite) {
  for (const Scan& scan : {kClean, kShadow, kTinted, kFaint, kNoisy}) {
    const Image text = Scanned(m_text, scan), blank = Scanned(Image(kWidth, kHeight), scan);
    for (const snqlib::Parameters& parameters : {snqlib::kDefaultParameters, kDeviceParameters}) {
      Restart(parameters);
      EXPECT_LE(InkCount(Binarize(blank)), 3) << scan.name;
      EXPECT_GT(FMeasure(Binarize(text), m_text), 0.93) << scan.name;
    }
  }
}

TEST_F(Binarizer, GivesTheSameResultForBlocksOfAnySize) {
  const Image page = Scanned(m_text, kShadow);
  const Image expected = Binarize(page);
  for (const int rows : {1, 7}) {
    Restart();
    EXPECT_EQ(sim::Difference(Binarize(page, rows), expected), "") << rows;
  }
}

// Solid areas on the sheet, with paper between them and the ends of the row, are ink, and so is a band right across
// the row below paper.
TEST_F(Binarizer, KeepsSolidAreasBlack) {
  constexpr sim::Area kAreas[] = {{100, 30, 400, 180}, {40, 0, 250, kHeight}, {0, 60, kWidth, 120}};
  for (const Scan& scan : {kClean, Scan{"uneven", 150, 230, 28, 4}}) {
    for (const sim::Area& area : kAreas) {
      Image ink(kWidth, kHeight);
      Paste(ink, Image(area.width, area.height, sim::kBlack), area.left, area.top);
      Restart();
      EXPECT_GT(FMeasure(Binarize(Scanned(ink, scan)), ink), 0.99) << scan.name << ", area " << &area - kAreas;
    }
  }
}

// A copier leaves the edge of the sheet black, and its border wavers along the page, so that the cells beside it
// are now paper and now black.
TEST_F(Binarizer, KeepsADarkEdgeOfTheSheetBlackBesideText) {
  for (const Scan& scan : {kShadow, Scan{"grey ink", 245, 245, 30, 4}}) {
    Image ink = m_text;
    for (int y = 0; y < kHeight; ++y) {
      const int edge = kWidth - 40 - static_cast<int>(8 * std::sin(y / 30.0));
      for (int x = edge; x < kWidth; ++x) ink.Row(y)[x] = sim::kBlack;
    }
    Restart();
    const sim::Area band{kWidth - 30, 0, 30, kHeight};
    EXPECT_GT(FMeasure(Binarize(Scanned(ink, scan)).Cropped(band), ink.Cropped(band)), 0.98) << scan.name;
  }
}

// A sheet that lies askew on the glass has the scanner's dark lid above and beside it, and the page of a book has the
// dark of its edge beside it, both far darker than its ink. Neither is of the page, above its first text as well as
// beside it, even where the light on the lid brightens it along the row to more than a copier's black edge, or where
// the page curves away into a shade before the book's edge.
TEST_F(Binarizer, LeavesTheDarkAroundTheSheetWhite) {
  constexpr int kTop = 24, kBookEdge = 30, kShade = 64;
  struct Case {
    const char* name;
    bool (*isBeyond)(int x, int y);
    int (*level)(int x);
    int shade;  // pixels before the book's edge over which the paper falls to three tenths of its light
  };
  constexpr auto kLid = [](int x, int y) { return y < kTop || x < 24 + y / 12; };
  constexpr auto kBook = [](int x, int) { return x >= kWidth - kBookEdge; };
  constexpr Case kCases[] = {
      {"lid", kLid, [](int) { return 12; }, 0},
      {"lid under uneven light", kLid, [](int x) { return 28 + 32 * x / kWidth; }, 0},
      {"book", kBook, [](int) { return 24; }, 0},
      {"book behind a shade", kBook, [](int) { return 24; }, kShade},
      {"book behind a wide shade", kBook, [](int) { return 30; }, 4 * kShade},
  };
  Image text(kWidth, kHeight + kTop);
  Paste(text, m_text, 0, kTop);
  for (const Case& beyond : kCases) {
    const Image page = Repainted(Scanned(text, {"grey ink", 230, 230, 30, 3}), [&](int x, int y, int level) {
      const int shaded = x - (kWidth - kBookEdge - beyond.shade);
      if (beyond.isBeyond(x, y)) return beyond.level(x) + (x + y) % 5;
      return beyond.shade > 0 && shaded > 0 ? level * (10 * beyond.shade - 7 * shaded) / (10 * beyond.shade) : level;
    });
    Restart();
    const Image result = Binarize(page);
    const Image falseInk =
        Repainted(result, [&](int x, int y, int level) { return beyond.isBeyond(x, y) ? level : sim::kWhite; });
    EXPECT_LE(InkCount(falseInk), kWidth * kTop / 100) << beyond.name;
    const sim::Area sheet{50, kTop, kWidth - 50 - kBookEdge - std::max(beyond.shade, kShade), kHeight};
    EXPECT_GT(FMeasure(result.Cropped(sheet), text.Cropped(sheet)), 0.93) << beyond.name;
  }
}

// At the foot of a book's page a shade falls across the whole row, deeper than the black level's margin, into the dark
// below the book: both are white, but for the first two rows of the dark, which the blur of its edge leaves as light
// as ink. The dark below a book may be no darker than the ink, which a bold title can make deep: the shade that leads
// down to it tells it from a copier's black foot, which has none and stays black. Where the page ends in the shade,
// and it falls deeper in some places along the row than in others, the deeper places are the shade too. The rules of a
// form may cross the shade, and it goes on below each of them.
TEST_F(Binarizer, LeavesTheShadeAndTheDarkBelowABookPageWhite) {
  constexpr int kPaper = 220, kShade = 120, kFoot = 20, kFootTop = kHeight + kShade, kNoFoot = -1, kRulePitch = 30;
  const struct {
    const char* name;
    int shadeRows;
    int footLevel;
    bool isInk;
    bool hasRules = false;
  } kFeet[] = {{"book", kShade, 16, false},
               {"book, as dark as the ink", kShade, 30, false},
               {"book, ending in an uneven shade", kShade + kFoot, kNoFoot, false},
               {"book, with rules across the shade", kShade, 30, false, true},
               {"copier", 0, kPaper * 30 / 100, true}};
  for (const auto& foot : kFeet) {
    Image text(kWidth, kFootTop + kFoot), nearRules(kWidth, kFootTop + kFoot);
    Paste(text, m_text, 0, 0);
    for (int top = kHeight + kRulePitch / 2; foot.hasRules && top + kRulePitch < kFootTop; top += kRulePitch) {
      Paste(text, Image(kWidth - 40, 2, sim::kBlack), 20, top);
      Paste(nearRules, Image(kWidth, 4, sim::kBlack), 0, top - 1);
    }
    const Image scan = Scanned(text, {"grey ink", kPaper, kPaper, 30, 3});
    const Image page = Repainted(scan, [&](int x, int y, int level) {
      if (foot.footLevel == kNoFoot) {
        const int shaded = y - kHeight, deepest = x / 100 % 2 == 0 ? 70 : 85;
        return shaded > 0 ? level * (100 * foot.shadeRows - shaded * deepest) / (100 * foot.shadeRows) : level;
      }
      const int shaded = y - (kFootTop - foot.shadeRows);
      if (y >= kFootTop) return foot.footLevel + (x + y) % 5;
      return shaded > 0 ? level * (foot.shadeRows - shaded * 7 / 10) / foot.shadeRows : level;
    });
    Restart();
    const Image result = Binarize(page);
    const sim::Area below{0, kHeight, kWidth, kShade + kFoot}, footArea{0, kFootTop, kWidth, kFoot};
    if (foot.isInk) {
      EXPECT_GT(FMeasure(result.Cropped(footArea), Image(kWidth, kFoot, sim::kBlack)), 0.99) << foot.name;
    } else {
      const Image falseInk = Repainted(result.Cropped(below), [&](int x, int y, int level) {
        return level | (sim::kWhite - nearRules.At(x, y + below.top));
      });
      EXPECT_LE(InkCount(falseInk), kWidth * 2) << foot.name;
    }
    EXPECT_GT(FMeasure(result.Cropped({0, 0, kWidth, kHeight}), m_text), 0.93) << foot.name;
  }
}

// A soft lens spreads a hairline over its neighbours, so that it no longer reaches halfway down to the ink of the
// heavy strokes beside it. It must still come out, and one pixel wide.
TEST_F(Binarizer, KeepsHairlinesBesideHeavyStrokes) {
  constexpr int kPitch = 40, kHeavy = 8, kHairline = 20;
  Image ink(4 * kPitch, 48);
  for (int x = 0; x < ink.Width(); ++x) {
    const bool isInk = x % kPitch < kHeavy || x % kPitch == kHairline;
    for (int y = 0; y < ink.Height(); ++y) ink.Row(y)[x] = isInk ? sim::kBlack : sim::kWhite;
  }
  for (const Scan& scan : kSoftScans) {
    Restart();
    const Image result = Binarize(ThroughSoftLens(ink, scan, false));
    for (int left = kHairline - 2; left < ink.Width(); left += kPitch) {
      const sim::Area hairline{left, 0, 5, ink.Height()};
      EXPECT_GT(FMeasure(result.Cropped(hairline), ink.Cropped(hairline)), 0.95) << scan.name << " at " << left;
    }
    EXPECT_GT(FMeasure(result, ink), 0.97) << scan.name;
  }
}

// The same lens darkens a gap one pixel wide between two heavy strokes to more than half their depth.
TEST_F(Binarizer, KeepsNarrowGapsBetweenHeavyStrokesOpen) {
  const Image ink = StrokePairs(0);
  for (const Scan& scan : kSoftScans) {
    Restart();
    const Image result = Binarize(ThroughSoftLens(ink, scan, false));
    EXPECT_LE(InkInGaps(result, ink.Height()), ink.Height() * ink.Width() / kPairPitch / 10) << scan.name;
    EXPECT_GT(FMeasure(result, ink), 0.98) << scan.name;
  }
}

// Where two heavy strokes begin on bare paper, a round lens darkens the row across the narrow gap between them from
// the fringe above, as it would across a thin rule.
TEST_F(Binarizer, KeepsNarrowGapsOpenWhereTheirStrokesBegin) {
  constexpr int kTop = 8;
  const Image ink = StrokePairs(kTop);
  for (const Scan& scan : kSoftScans) {
    Restart();
    EXPECT_EQ(InkInGaps(Binarize(ThroughSoftLens(ink, scan, true)), kTop + 3), 0) << scan.name;
  }
}

// At low resolutions the strokes of small type are a pixel or two wide, and the lens blurs them into the gaps between
// them, so that a threshold halfway down to their ink thickens every one of them.
TEST_F(Binarizer, KeepsThinStrokesAndTheNarrowGapsBetweenThemApart) {
  struct Grating {
    const char* name;
    int pitch;
    int inkPixels;  // at the start of each pitch
    double leastFMeasure;
  };
  constexpr Grating kGratings[] = {{"hairlines three apart", 4, 1, 0.96},
                                   {"hairlines five apart", 6, 1, 0.98},
                                   {"strokes a pixel apart", 5, 4, 0.9}};
  for (const Grating& grating : kGratings) {
    Image ink(160, 80);
    for (int y = 20; y < 72; ++y) {
      for (int x = 16; x < 144; ++x) ink.Row(y)[x] = x % grating.pitch < grating.inkPixels ? sim::kBlack : sim::kWhite;
    }
    for (const Scan& scan : kSoftScans) {
      Restart();
      EXPECT_GT(FMeasure(Binarize(ThroughSoftLens(ink, scan, true)), ink), grating.leastFMeasure)
          << grating.name << ", " << scan.name;
    }
  }
}

// The middle of a blurred edge lies on its threshold, so anything that adds to its noise there frays the edge. The
// noise also puts the darkest pixel of a heavy stroke well below its ink, and a threshold halfway down to that pixel
// would thin every stroke.
TEST_F(Binarizer, KeepsTheEdgesOfHeavyStrokesOnNoisyPaperSmoothAndInPlace) {
  const Image ink = SlantingStripes(16, 1);
  const Image result = Binarize(ThroughSoftLens(ink, {"noisy", 200, 200, 30, 8}, true));
  EXPECT_GT(FMeasure(result, ink), 0.979);
  EXPECT_NEAR(1.0 * InkCount(result) / InkCount(ink), 1, 0.02);
}

// A heavy stroke at a low slant steps along the row from one row to the next, and the pixels at the corner of each
// step lie well short of the stroke within and of the row above, as the shoulders of a thin stroke do.
TEST_F(Binarizer, KeepsTheCornersOfSlantingHeavyStrokes) {
  const Image ink = SlantingStripes(24, 3);
  for (const Scan& scan : {kSoftScans[0], kSoftScans[1], Scan{"noisy", 200, 200, 30, 4}}) {
    Restart();
    EXPECT_GT(FMeasure(Binarize(ThroughSoftLens(ink, scan, true)), ink), 0.976) << scan.name;
  }
}

// The rows below are not known yet, so the blurred fringe above a bar or a dot that begins on bare paper looks like
// faint ink, and a rule one pixel thin across the row looks like the fringe of a heavy stroke.
TEST_F(Binarizer, FindsTheTopsOfStrokesAndThinRulesThatBeginOnBarePaper) {
  Image ink(200, 200);
  const auto paint = [&](sim::Area area) {
    Paste(ink, Image(area.width, area.height, sim::kBlack), area.left, area.top);
  };
  paint({0, 4, 200, 8});  // the ink that the rest is judged by
  for (const int top : {40, 80}) paint({20, top, 160, 8});
  for (int left = 10; left < 190; left += 30) paint({left, 110, 6, 6});
  for (int top = 140; top < 190; top += 12) paint({0, top, 200, 1});
  for (int left = 20; left < 200; left += 40) paint({left, 136, 6, 60});  // stems, as deep as the ink above
  for (const Scan& scan : kSoftScans) {
    Restart();
    const Image result = Binarize(ThroughSoftLens(ink, scan, true));
    for (const sim::Area& area : {sim::Area{0, 30, 200, 95}, sim::Area{0, 135, 200, 60}}) {
      EXPECT_GT(FMeasure(result.Cropped(area), ink.Cropped(area)), 0.97) << scan.name << " from row " << area.top;
    }
  }
}

// A rule as long as the row is a solid area with bare paper only at its ends. Where the light changes across the row,
// as under a copy's shadow or in a book's gutter, the paper at one end is far brighter than the paper under the rest
// of the rule, and the paper below it must not pass for ink against that.
TEST_F(Binarizer, KeepsLongRulesThinUnderLightThatChangesAcrossTheRow) {
  constexpr int kLength = 1100, kThickness = 3, kPitch = 25, kStaffPitch = 180;
  Image ink(1200, 2 * kStaffPitch);
  for (int top = 20; top < ink.Height(); top += kStaffPitch) {
    for (int line = 0; line < 5; ++line) Paste(ink, Image(kLength, kThickness, sim::kBlack), 50, top + line * kPitch);
  }
  for (const Scan& scan : {Scan{"shadow on the left", 115, 242, 30, 4}, Scan{"shadow on the right", 242, 115, 30, 4},
                           Scan{"gutter", 153, 230, 30, 4}}) {
    Restart();
    const Image result = Binarize(Scanned(ink, scan));
    const Image falseInk =
        Repainted(result, [&](int x, int y, int level) { return level | (sim::kWhite - ink.At(x, y)); });
    EXPECT_LE(InkCount(falseInk), InkCount(ink) / kThickness / 2) << scan.name << ": more than half a row a rule";
    EXPECT_GT(FMeasure(result, ink), 0.9) << scan.name;
  }
}

// Far below the last text the ink seen lately is forgotten, and the blurred top of each rule of a sparse form, under a
// row of bare paper, looks like faint ink of its own. It is the fringe of ink as deep as the page's.
TEST_F(Binarizer, KeepsTheRulesOfASparseFormThin) {
  constexpr int kRules = 5, kPitch = 120, kRule = 2, kLength = kWidth - 40;
  Image ink(kWidth, kHeight + kRules * kPitch);
  Paste(ink, m_text, 0, 0);
  for (int rule = 0; rule < kRules; ++rule) {
    Paste(ink, Image(kLength, kRule, sim::kBlack), 20, kHeight + rule * kPitch + kPitch / 2);
  }
  for (const Scan& scan : kSoftScans) {
    Restart();
    const Image result = Binarize(ThroughSoftLens(ink, scan, true));
    const sim::Area form{0, kHeight, kWidth, kRules * kPitch};
    const Image falseInk = Repainted(
        result.Cropped(form), [&](int x, int y, int level) { return level | (sim::kWhite - ink.At(x, y + form.top)); });
    EXPECT_LE(InkCount(falseInk), kRules * kLength / 4) << scan.name << ": more than a quarter of a row a rule";
    EXPECT_GT(FMeasure(result.Cropped(form), ink.Cropped(form)), 0.9) << scan.name;
  }
}

// Away from the text there is no ink nearby to judge the paper's texture by, and its darkest grains must not pass for
// print there. Nor must the noise on deep laid lines, where the threshold keeps its distance from the paper for the
// grain's sake and not for any ink's.
TEST_F(Binarizer, LeavesTexturedPaperWhiteAwayFromTheText) {
  constexpr sim::Area kText{0, 0, kWidth / 3, kHeight};
  Image ink(kWidth, kHeight);
  Paste(ink, m_text.Cropped(kText), 0, 0);
  const struct {
    const char* name;
    bool isLaid;
    int noise, grainPercent, laidPercent;
    int specks;  // in the bare half, per 10,000 pixels
  } kPapers[] = {{"grained", false, 2, 5, 0, 10}, {"laid", true, 2, 5, 6, 10}, {"laid, noisy", true, 6, 3, 8, 2}};
  for (const auto& paper : kPapers) {
    Restart();
    const Image result = Binarize(OnTexturedPaper(Scanned(ink, {"paper", 215, 215, 35, paper.noise}), paper.isLaid,
                                                  paper.grainPercent, paper.laidPercent));
    const sim::Area bare{kWidth / 2, 0, kWidth / 2, kHeight};
    EXPECT_LE(InkCount(result.Cropped(bare)), bare.width * bare.height * paper.specks / 10000) << paper.name;
    EXPECT_GT(FMeasure(result.Cropped(kText), ink.Cropped(kText)), 0.93) << paper.name;
  }
}

// Through a thin sheet the writing on its back shows, mirrored, blurred and faint, in the same rows as the strong
// print of the front. It is not the page's ink; print as faint on its own is (see the faint scan above).
TEST_F(Binarizer, LeavesTheWritingOnTheBackOfAThinSheetWhite) {
  constexpr int kPaper = 225, kBackPercent = 87;
  constexpr sim::Area kFront{0, 0, kWidth / 2, kHeight}, kBack{kWidth / 2, 0, kWidth / 2, kHeight};
  Image front(kWidth, kHeight), back(kWidth, kHeight);
  Paste(front, m_text.Cropped(kFront), 0, 0);
  Paste(back, Repainted(m_text, [&](int x, int y, int) { return m_text.At(kWidth - 1 - x, y); }).Cropped(kBack),
        kBack.left, 0);
  const Image backLight = ThroughSoftLens(back, {"back", kPaper, kPaper, kBackPercent, 0}, true);
  const Image page = Repainted(Scanned(front, {"front", kPaper, kPaper, 10, 2}),
                               [&](int x, int y, int level) { return level * backLight.At(x, y) / kPaper; });
  Restart();
  const Image result = Binarize(page);
  EXPECT_LE(InkCount(result.Cropped(kBack)), InkCount(back) / 50) << "the back shows through";
  EXPECT_GT(FMeasure(result.Cropped(kFront), front.Cropped(kFront)), 0.93);
}

// The lines of the back of a thin sheet fall between and across those of the front, and between them no ink of the
// front lies near. They are blurred by the paper and nearly as deep as faint print, and must stay white all the same.
TEST_F(Binarizer, LeavesTheBackOfAThinSheetWhiteBetweenTheLinesOfTheFront) {
  constexpr int kPaper = 225, kPitch = 60, kBackPitch = 45, kLine = 30, kBackPercent = 85;
  Image front(kWidth, kHeight), back(kWidth, kHeight);
  const auto line = [&](int from) { return SetText(kEnglish.substr(from), kWidth, kLine, {.pixels = kLine * 2 / 3}); };
  for (int top = 0; top < kHeight; top += kPitch) Paste(front, line(top / 3), 0, top);
  for (int top = kLine / 2; top + kLine <= kHeight; top += kBackPitch) Paste(back, line(top / 2).Mirrored(), 0, top);
  const Image backLight = ThroughSoftLens(back, {"back", kPaper, kPaper, kBackPercent, 0}, true);
  const Image page = Repainted(Scanned(front, {"front", kPaper, kPaper, 10, 2}),
                               [&](int x, int y, int level) { return level * backLight.At(x, y) / kPaper; });
  Restart();
  const Image result = Binarize(page);
  const Image falseInk =
      Repainted(result, [&](int x, int y, int level) { return level | (sim::kWhite - front.At(x, y)); });
  EXPECT_LE(InkCount(falseInk), InkCount(back) / 50) << "the back shows through";
  EXPECT_GT(FMeasure(result, front), 0.95);
}

// Where no print of the front lies near, as above its first line, the back is told from print as faint as it only by
// its blur: the paper spreads every stroke of the back over three pixels or more, and no edge of it falls steeply. On
// noisy paper the noise steepens every edge, and a back blurred less must still stay white.
TEST_F(Binarizer, TellsTheBlurredBackOfASheetFromFaintPrintOfTheSameDepth) {
  constexpr int kPaper = 230, kPercent = 84;
  constexpr sim::Area kBack{0, 0, kWidth, kHeight / 2}, kFront{0, kHeight / 2, kWidth, kHeight / 2};
  Image front(kWidth, kHeight), back(kWidth, kHeight);
  Paste(front, m_text.Cropped(kFront), 0, kFront.top);
  Paste(back, m_text.Mirrored().Cropped(kBack), 0, 0);
  const struct {
    const char* name;
    int paperBlur;
    int noise;
  } kSheets[] = {{"calm paper", 10, 2}, {"noisy paper", 4, 4}};
  for (const auto& sheet : kSheets) {
    const Image page = ShowingThrough(Scanned(front, {"faint", kPaper, kPaper, kPercent, sheet.noise}),
                                      BlurredByThePaper(back, sheet.paperBlur), kPercent);
    Restart();
    const Image result = Binarize(page);
    EXPECT_LE(InkCount(result.Cropped(kBack)), InkCount(back) / 50) << sheet.name << ": the back shows through";
    EXPECT_GT(FMeasure(result.Cropped(kFront), front.Cropped(kFront)), 0.93) << sheet.name << ": the faint print";
  }
}

// The rules of a form vouch for nothing below them: the back that lies under and between them stays white.
TEST_F(Binarizer, LeavesTheBackWhiteUnderTheRulesOfAForm) {
  constexpr int kPaper = 225, kPitch = 50, kRule = 2, kBackPercent = 70, kPaperBlur = 10, kNear = 2;
  Image rules(kWidth, kHeight, sim::kWhite), nearRules(kWidth, kHeight, sim::kWhite), back(kWidth, kHeight);
  for (int top = kPitch / 2; top + kRule <= kHeight; top += kPitch) {
    Paste(rules, Image(kWidth, kRule, sim::kBlack), 0, top);
    Paste(nearRules, Image(kWidth, kRule + 2 * kNear, sim::kBlack), 0, top - kNear);
  }
  Paste(back, m_text.Mirrored(), 0, 0);
  const Image page = ShowingThrough(Scanned(rules, {"form", kPaper, kPaper, 45, 3}),
                                    BlurredByThePaper(back, kPaperBlur), kBackPercent);
  Restart();
  const Image result = Binarize(page);
  const Image farFromRules =
      Repainted(result, [&](int x, int y, int level) { return level | (sim::kWhite - nearRules.At(x, y)); });
  EXPECT_LE(InkCount(farFromRules), InkCount(back) / 50) << "the back shows through";
  EXPECT_GT(FMeasure(result, rules), 0.9) << "the rules";
}

// Beside deep print, a back that is blurred less, yet still more softly than print, is told from faint print of its
// own depth as well, as it lies far shallower than the page's ink; too far from that print to be judged by it alone.
TEST_F(Binarizer, TellsASofterBackFromFaintPrintBesideDeepPrint) {
  constexpr int kPaper = 230, kPercent = 84, kBackPercent = 80, kPaperBlur = 3, kColumn = 240;
  constexpr sim::Area kDeep{0, 0, kColumn, kHeight / 2}, kBack{kWidth - kColumn, 0, kColumn, kHeight / 2},
      kFaint{0, kHeight / 2, kWidth, kHeight / 2};
  Image deep(kWidth, kHeight), faint(kWidth, kHeight), back(kWidth, kHeight);
  Paste(deep, m_text.Cropped(kDeep), 0, 0);
  Paste(faint, m_text.Cropped(kFaint), kFaint.left, kFaint.top);
  Paste(back, m_text.Mirrored().Cropped(kBack), kBack.left, 0);
  const Image faintScan = Scanned(faint, {"faint", kPaper, kPaper, kPercent, 2});
  const Image front = Repainted(Scanned(deep, {"deep", kPaper, kPaper, 10, 2}),
                                [&](int x, int y, int level) { return y < kFaint.top ? level : faintScan.At(x, y); });
  const Image page = ShowingThrough(front, BlurredByThePaper(back, kPaperBlur), kBackPercent);
  Restart();
  const Image result = Binarize(page);
  EXPECT_LE(InkCount(result.Cropped(kBack)), InkCount(back) / 50) << "the back shows through";
  EXPECT_GT(FMeasure(result.Cropped(kFaint), faint.Cropped(kFaint)), 0.93) << "the faint print";
  EXPECT_GT(FMeasure(result.Cropped(kDeep), deep.Cropped(kDeep)), 0.93) << "the deep print";
}

// A copier blackens the top edge of the sheet right across, with toner no darker than the rest of its print, and the
// lid above a sheet that lies low on the glass is darker still: the first stays black, the second comes out white, and
// either way the first paper below is believed at once.
TEST_F(Binarizer, FindsThePaperBelowADarkTopEdgeAtOnce) {
  constexpr int kEdge = 20, kLidLevel = 20;
  Image ink = m_text;
  Paste(ink, Image(kWidth, kEdge, sim::kBlack), 0, 0);
  const sim::Area top{0, 0, kWidth, 60};
  for (const Scan& scan : {Scan{"grey ink", 245, 245, 30, 3}, Scan{"uneven", 150, 230, 28, 4}}) {
    Restart();
    EXPECT_GT(FMeasure(Binarize(Scanned(ink, scan)).Cropped(top), ink.Cropped(top)), 0.98) << scan.name;
  }
  const Image lid = Repainted(Scanned(m_text, kClean),
                              [](int x, int y, int level) { return y < kEdge ? kLidLevel + (x + y) % 5 : level; });
  Restart();
  EXPECT_GT(FMeasure(Binarize(lid).Cropped(top), m_text.Cropped(top)), 0.98) << "lid";
}

// Above a book's page the dark of the book brightens into the page through a shade, which rises past the black level
// in some places along the row before others, so that the paper shows between the dark places: they are the dark of
// the book all the same.
TEST_F(Binarizer, LeavesTheDarkAboveABookPageWhiteWhereItBrightensUnevenly) {
  constexpr int kPaper = 230, kDark = 16, kShade = 100;
  Image text(kWidth, kShade + kHeight);
  Paste(text, m_text, 0, kShade);
  const Image page = Repainted(Scanned(text, {"grey ink", kPaper, kPaper, 30, 3}), [](int x, int y, int level) {
    if (y >= kShade) return level;
    const int unevenPercent = x / 80 % 2 == 0 ? 100 : 85;
    return kDark + (kPaper - kDark) * y * y / (kShade * kShade) * unevenPercent / 100;
  });
  Restart();
  const Image result = Binarize(page);
  EXPECT_LE(InkCount(result.Cropped({0, 0, kWidth, kShade})), kWidth * 2);
  const sim::Area sheet{0, kShade, kWidth, kHeight};
  EXPECT_GT(FMeasure(result.Cropped(sheet), text.Cropped(sheet)), 0.93);
}

// Between the dots of a dark halftone the paper shows only as small grey holes, brighter in some rows than in others,
// which must not pass for tinted paper in any of them.
TEST_F(Binarizer, KeepsEveryRowOfAHalftone) {
  constexpr int kPitch = 4;
  constexpr sim::Area kPicture{40, 40, 520, 160};
  Image ink(kWidth, kHeight);
  for (int y = kPicture.top; y < kPicture.top + kPicture.height; ++y) {
    for (int x = kPicture.left; x < kPicture.left + kPicture.width; ++x) {
      const double screen =
          (2 + std::cos(2 * std::numbers::pi * x / kPitch) + std::cos(2 * std::numbers::pi * y / kPitch)) / 4;
      const double tone = 0.7 + 0.25 * std::sin(y / 17.0 + x / 50.0);  // waves of shading across the picture
      ink.Row(y)[x] = screen < tone ? sim::kBlack : sim::kWhite;
    }
  }
  for (const Scan& scan : kSoftScans) {
    Restart();
    const Image result = Binarize(ThroughSoftLens(ink, scan, true));
    double worst = 1;
    for (int y = kPicture.top + 2; y + kPitch <= kPicture.top + kPicture.height - 2; ++y) {
      const sim::Area rows{kPicture.left, y, kPicture.width, kPitch};
      worst = std::min(worst, FMeasure(result.Cropped(rows), ink.Cropped(rows)));
    }
    EXPECT_GT(worst, 0.88) << scan.name;
  }
}

TEST_F(Binarizer, ReadsTextOnATintedPanelAndBeyondASharpShadow) {
  const Image page = Repainted(Scanned(m_text, kClean),
                               [](int x, int y, int level) { return x > 200 && y > 55 ? level * 6 / 10 : level; });
  const sim::Area belowTheEdge{0, 65, kWidth, kHeight - 65};
  EXPECT_GT(FMeasure(Binarize(page).Cropped(belowTheEdge), m_text.Cropped(belowTheEdge)), 0.93);
}

TEST_F(Binarizer, StartsANewPageCleanWithinAFewRows) {
  const sim::Area settled{0, 8, kWidth, 60};
  const Image cutOffText = m_text.Cropped({0, 0, kWidth, 35});
  const Image earlierPages[] = {Scanned(cutOffText, kClean), Scanned(cutOffText, kShadow).Mirrored(),
                                Image(kWidth, 30, sim::kBlack), Scanned(Image(kWidth / 2, 30), kNoisy)};
  for (const Scan& scan : {kTinted, kFaint, kShadow}) {
    const Image page = Scanned(m_text.Cropped({0, 0, kWidth, 68}), scan);
    Restart();
    const Image alone = Binarize(page).Cropped(settled);
    for (const Image& earlier : earlierPages) {
      Binarize(earlier);
      EXPECT_GT(FMeasure(Binarize(page).Cropped(settled), alone), 0.98)
          << scan.name << " after " << &earlier - earlierPages;
    }
  }
}

TEST_F(Binarizer, PassesBlackAndWhiteThroughAtAnyWidth) {
  for (const int width : {1, 7, 16, 17, 32, 33, 257}) {
    const Image ink = RandomImage(width, 20).Reduced(1);
    EXPECT_EQ(sim::Difference(Binarize(ink), ink), "") << width;
  }
}

TEST_F(Binarizer, RefusesNonsenseParameters) {
  using P = snqlib::Parameters;
  void (*const spoilers[])(P&) = {
      [](P& p) { p.sourceBits = 24; },          [](P& p) { p.destinationBits = 0; }, [](P& p) { p.fading = NAN; },
      [](P& p) { p.noiseMargin = -1; },         [](P& p) { p.faintestInk = 0; },     [](P& p) { p.blackLevel = 300; },
      [](P& p) { p.widestStroke = INT32_MAX; },
  };
  for (const auto& spoil : spoilers) {
    P parameters = snqlib::kDefaultParameters;
    spoil(parameters);
    EXPECT_FALSE(m_setParameters(m_job, &parameters)) << &spoil - spoilers;
  }
  EXPECT_FALSE(m_setParameters(m_job, nullptr));
}

TEST_F(Binarizer, RefusesUnsoundBlocksAndJobs) {
  const GuardedBuffer grey(32 * 2), result(4 * 2);
  uint8_t *from = grey.Data(), *to = result.Data();
  const snqlib::Block unsound[] = {{nullptr, to, 32, 2}, {from, nullptr, 32, 2},   {from, to, 0, 2},
                                   {from, to, -32, 2},   {from, to, 32, 0},        {from, to, 32, 3},
                                   {from, to, 33, 2},    {from, to, INT32_MAX, 2}, {from, to, 32, INT32_MAX}};
  for (const snqlib::Block& block : unsound) EXPECT_FALSE(m_binarize(m_job, &block)) << &block - unsound;
  EXPECT_FALSE(m_binarize(m_job, nullptr));

  const snqlib::Block sound{from, to, 32, 2};
  const uint32_t ended = m_job;
  Restart();
  for (const uint32_t job : {0u, ended, 0x12345678u}) {
    EXPECT_FALSE(m_binarize(job, &sound));
    EXPECT_FALSE(m_setParameters(job, &kDeviceParameters));
    EXPECT_FALSE(m_end(job));
  }
  EXPECT_TRUE(m_binarize(m_job, &sound));
}

}  // namespace

// The window's arithmetic, without the window.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "logic/crop_rules.h"
#include "logic/ruler_scale.h"
#include "logic/scan_frame.h"
#include "logic/scroll_window.h"
#include "logic/viewport.h"

namespace {

using ui::Grip;

// RECT has no equality operator, so the tests compare arrays, which gtest can also print edge by
// edge when they differ.
std::array<LONG, 4> Edges(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

constexpr POINT kLimits = {1000, 1200};

TEST(CropRules, ADragStaysOnTheImageAndKeepsALockedShape) {
  const RECT bounds = {0, 0, 400, 300};
  // The sides away from the grip stay put, and a locked shape shrinks when the image leaves too
  // little room. In the Left case a width of 360 asks for a height of 180, but only 100 remain
  // below 200, so the width becomes 200 and is measured back from 380, which puts the left edge at
  // 180.
  const struct {
    RECT dragged;
    Grip grip;
    // Width over height, where 0 leaves the shape free. A Body drag keeps its size whatever the
    // ratio.
    double ratio;
    RECT expected;
  } cases[] = {
      {{350, -20, 450, 80}, Grip::Body, 2, {300, 0, 400, 100}},
      {{100, 100, 500, 350}, Grip::BottomRight, 0, {100, 100, 400, 300}},
      {{100, 100, 300, 150}, Grip::Right, 2, {100, 100, 300, 200}},
      {{20, 200, 380, 250}, Grip::Left, 2, {180, 200, 380, 300}},
      {{100, 100, 110, 290}, Grip::Bottom, 2, {100, 100, 400, 250}},
      {{90, 20, 100, 200}, Grip::TopLeft, 2, {0, 150, 100, 200}},
      {{100, 100, 110, 150}, Grip::Top, 2, {100, 100, 200, 150}},
      {{200, 200, 190, 20}, Grip::BottomRight, 2, {200, 200, 0, 100}},  // a rubber band drawn up and to the left
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Edges(ConstrainDrag(c.dragged, c.grip, bounds, c.ratio)), Edges(c.expected)) << "case " << &c - cases;
  }
}

TEST(CropRules, ASmallNewSelectionGrowsTowardsTheMouse) {
  // The least side is 150, and the band grows from the corner opposite the mouse. Where that would
  // cross a limit the whole area is shifted instead: 950 to 990 would grow to 1100, so it ends at
  // 1000 and starts at 850.
  const struct {
    RECT band;
    POINT mouse;
    double ratio;
    RECT expected;
  } cases[] = {
      {{300, 300, 340, 340}, {340, 340}, 0, {300, 300, 450, 450}},
      {{300, 300, 340, 340}, {300, 300}, 0, {190, 190, 340, 340}},
      {{0, 300, 60, 500}, {0, 500}, 0, {0, 300, 150, 500}},
      {{950, 1150, 990, 1190}, {990, 1190}, 0, {850, 1050, 1000, 1200}},
      {{300, 300, 340, 320}, {340, 320}, 2, {300, 300, 600, 450}},
      {{300, 1100, 320, 1140}, {320, 1140}, 0.5, {300, 900, 450, 1200}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Edges(EnlargeNewSelection(c.band, c.mouse, kLimits, c.ratio)), Edges(c.expected))
        << "case " << &c - cases;
  }
}

TEST(CropRules, AShrunkSelectionPushesBackTheEdgeThatMoved) {
  // The edge that differs from this rectangle is the one that gives way. With the left edge
  // dragged to 650 only 50 pixels remain, so it goes back to 550 while the right edge stays at
  // 700.
  const RECT previous = {300, 300, 700, 500};
  EXPECT_EQ(Edges(EnlargeChangedSelection({650, 300, 700, 500}, previous, kLimits, 0)), Edges({550, 300, 700, 500}));
  EXPECT_EQ(Edges(EnlargeChangedSelection({300, 300, 700, 320}, previous, kLimits, 0)), Edges({300, 300, 700, 450}));
  EXPECT_EQ(Edges(EnlargeChangedSelection({300, 300, 400, 350}, previous, kLimits, 2)), Edges({300, 300, 600, 450}));
  // A flat area narrowed at the bottom limit is made as high as its ratio wants first, and then the least height.
  EXPECT_EQ(Edges(EnlargeChangedSelection({300, 1100, 340, 1190}, {300, 1100, 700, 1190}, kLimits, 2)),
            Edges({300, 1048, 600, 1198}));
}

TEST(Viewport, FitsTheImagesShapeAndMapsThroughZoomAndScroll) {
  // A height of 400 gives a width of 400 * 850 / 1150, rounded to 296, and the 104 pixels left
  // over are split into 52 on each side.
  EXPECT_EQ(Edges(FitShape({0, 0, 400, 400}, {850, 1150})), Edges({52, 0, 348, 400}));
  EXPECT_EQ(Edges(FitShape({10, 10, 410, 410}, {1000, 500})), Edges({10, 110, 410, 310}));

  // One image pixel covers 200 * 2 / 1000 = 0.4 client pixels, and the scroll is subtracted after
  // scaling: 250 becomes 100 and then 50.
  const Viewport view = {.client = {200, 300}, .image = {1000, 1500}, .zoom = 2, .scroll = {50, 100}};
  EXPECT_EQ(Edges(view.ImageToClient(RECT{250, 500, 500, 750})), Edges({50, 100, 150, 200}));
  // The way back is clamped to the image: -80 maps to -75 and becomes 0, and 900 maps to 2500 and
  // becomes 1500.
  EXPECT_EQ(Edges(view.ClientToImage(RECT{-80, 100, 150, 900})), Edges({0, 500, 500, 1500}));
}

std::map<int, int> LabelsOf(const RulerScale& scale, int length) {
  std::map<int, int> positions;
  for (const RulerTick& tick : RulerTicks(scale, length, LabelThinning(scale, length))) {
    // Ticks may lie beyond the ruler's end, and those are left out here along with ticks whose
    // label is 0.
    if (tick.label != 0 && tick.position <= length) positions[tick.label] = tick.position;
  }
  return positions;
}

TEST(Rulers, LabelsStandWhereTheirLengthsAreAndThinOutWhenCrowded) {
  using Labels = std::map<int, int>;
  EXPECT_EQ(LabelsOf({RULER_INCH, 96}, 200), (Labels{{1, 96}, {2, 192}}));
  // The offset counts in zoomed pixels: an inch takes 48 * 2 = 96, so label 1 stands at 96 - 30 =
  // 66.
  EXPECT_EQ(LabelsOf({.units = RULER_INCH, .pixelsPerInch = 48, .zoom = 2, .offset = 30}, 200),
            (Labels{{1, 66}, {2, 162}}));
  // At 7.5 pixels an inch, neighbouring labels would collide, so only every second one remains.
  EXPECT_EQ(LabelsOf({RULER_INCH, 7.5}, 35), (Labels{{2, 15}, {4, 30}}));
  // In pixel units the last value says how many counted pixels make an inch, so label 300 stands
  // one inch along, at 60.
  EXPECT_EQ(LabelsOf({RULER_PIXEL, 60, 1, 300}, 130), (Labels{{300, 60}, {600, 120}}));
  EXPECT_EQ(LabelsOf({RULER_PIXEL, 50, 1, 50}, 210), (Labels{{100, 100}, {200, 200}}));
  // A centimetre is 10 pixels here. Every second label is kept, which leaves 14, and the last
  // falls exactly on the ruler's end.
  const Labels centimetres = LabelsOf({RULER_CM, 25.4}, 280);
  EXPECT_EQ(centimetres.size(), 14u);
  EXPECT_EQ(centimetres.at(28), 280);

  // Tick lengths follow repeated halving: odd steps get 2, every second step 3 and the middle one
  // 4.
  std::vector<int> lengths;
  for (const RulerTick& tick : RulerTicks({RULER_INCH, 96}, 20, 0)) lengths.push_back(tick.length);
  EXPECT_EQ(lengths, (std::vector{8, 2, 3, 2, 4, 2, 3, 2, 5}));
}

TEST(ScanFrame, WithoutASelectionItIsTheWholePageUnlessTheApplicationAskedForMore) {
  const RealSize a4 = {210, 297};
  const IopFrame upright = {0, 0, 210, 297};
  const IopFrame sideways = {0, 0, 297, 210};
  EXPECT_EQ(WholePageFrame({a4, a4, false, {0, 0, 250, 350}}), (IopFrame{0, 0, 250, 350}));
  // A request that is wider than the page but shorter does not replace it.
  EXPECT_EQ(WholePageFrame({a4, a4, false, {0, 0, 250, 200}}), upright);
  EXPECT_EQ(WholePageFrame({a4, a4.Turned(), false, upright}), sideways);
  EXPECT_EQ(WholePageFrame({a4.Turned(), a4, true, upright}), sideways);
  EXPECT_EQ(WholePageFrame({{50, 60}, a4, false, {20, 30, 70, 90}}), (IopFrame{0, 0, 50, 60}));
}

TEST(ScrollWindow, HasBarsOnlyWhenNeededAndStopsAtItsLimits) {
  CScrollWnd window;
  ASSERT_TRUE(window.Create({.style = WS_POPUP, .rect = {0, 0, 200, 100}}));
  window.SetScrollExtent(MM_TEXT, {200, 100});
  EXPECT_EQ(window.Style() & (WS_HSCROLL | WS_VSCROLL), 0u);

  window.SetScrollExtent(MM_TEXT, {1000, 500});
  window.Send(WM_HSCROLL, SB_PAGEDOWN);
  window.Send(WM_HSCROLL, SB_LINEUP);
  window.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 9000));
  EXPECT_EQ(window.GetScrollOrigin().x, 90);
  // The horizontal bar takes some of the client height, so the limit is worked out from the client
  // area as it is once the bars are up.
  EXPECT_EQ(window.GetScrollOrigin().y, 500 - window.ClientRect().bottom);

  window.ScrollToCentre({5, 250});
  // Centring on x = 5 would need a negative origin, which stops at 0.
  EXPECT_EQ(window.GetScrollOrigin().x, 0);
  EXPECT_EQ(window.GetScrollOrigin().y, 250 - window.ClientRect().bottom / 2);
}

}  // namespace

// Negotiation: containers, units and scales, and values that do not fit.
#include <algorithm>
#include <bit>

#include "morlet/driver_api.h"
#include "system_fixture.h"

namespace {

using Capabilities = SystemTest;
using Numbers = std::vector<double>;

// Gives the bits of a fixed-point number as the plain 32-bit integer that TW_RANGE has for its
// fields. The whole part is in the low word, so 200 becomes 0x000000C8 and -1000 becomes
// 0x0000FC18.
TW_UINT32 Fix(double value) { return std::bit_cast<TW_UINT32>(ToFix32(value)); }

TEST_F(Capabilities, EachComesInItsContainer) {
  Open();
  // For a range, the items are minimum, maximum and step; for an enumeration, the choices; for a
  // frame, its four edges, of which current is the left one.
  const struct {
    TW_UINT16 cap, container, itemType;
    Numbers items;
    double current;
  } expected[] = {
      {CAP_XFERCOUNT, TWON_ONEVALUE, TWTY_INT16, {-1}, -1},
      {CAP_DEVICEONLINE, TWON_ONEVALUE, TWTY_BOOL, {1}, 1},
      {ICAP_GAMMA, TWON_ONEVALUE, TWTY_FIX32, {1}, 1},
      {ICAP_PHYSICALWIDTH, TWON_ONEVALUE, TWTY_FIX32, {17}, 17},
      {ICAP_FRAMES, TWON_ONEVALUE, TWTY_FRAME, {0, 0, 8.5, 11}, 0},
      {ICAP_UNITS, TWON_ENUMERATION, TWTY_UINT16, {0, 1, 5}, 0},
      {ICAP_IMAGEFILEFORMAT, TWON_ENUMERATION, TWTY_UINT16, {2}, 2},
      {ICAP_XRESOLUTION, TWON_RANGE, TWTY_FIX32, {150, 600, 1}, 300},
      {ICAP_BRIGHTNESS, TWON_RANGE, TWTY_FIX32, {-1000, 1000, 20}, 0},
      {ICAP_XSCALING, TWON_RANGE, TWTY_FIX32, {1, 1, 1}, 1},
  };
  for (const auto& [cap, container, itemType, items, current] : expected) {
    SCOPED_TRACE(cap);
    const TwainCapability answer = twain->Get(cap);
    EXPECT_EQ(std::pair(answer.container, answer.itemType), std::pair(container, itemType));
    EXPECT_EQ(answer.items, items);
    EXPECT_EQ(answer.current, current);
    // The current value alone comes as a single value, even where MSG_GET answers with a range or
    // an enumeration.
    EXPECT_EQ(twain->Get(cap, MSG_GETCURRENT).container, TWON_ONEVALUE);
  }

  // The list has to name itself exactly once, and everything in it must answer all three ways of
  // asking.
  const Numbers supported = twain->Get(CAP_SUPPORTEDCAPS).items;
  EXPECT_EQ(std::ranges::count(supported, CAP_SUPPORTEDCAPS), 1);
  for (const double cap : supported) {
    for (const TW_UINT16 message : {MSG_GET, MSG_GETCURRENT, MSG_GETDEFAULT}) {
      EXPECT_EQ(twain->Get(cap, message).result, kSuccess) << cap;
    }
  }
}

TEST_F(Capabilities, AccessIsToldAndKept) {
  Open();
  EXPECT_EQ(twain->Get(CAP_AUTHOR, MSG_QUERYSUPPORT).current, 0);
  // The answer is a sum of bits: get 1, set 2, get default 4, get current 8, reset 16. So 13 is 1
  // + 4 + 8, readable only, and 31 is all five.
  EXPECT_EQ(twain->Get(ICAP_PHYSICALWIDTH, MSG_QUERYSUPPORT).current, 13);
  EXPECT_EQ(twain->Get(ICAP_XRESOLUTION, MSG_QUERYSUPPORT).current, 31);
  for (const TW_UINT16 cap : {ICAP_ORIENTATION, ICAP_LAMPSTATE, XCAP_IMAGETYPE}) {
    EXPECT_EQ(twain->Get(cap).result, Failure(TWCC_BADCAP)) << cap;
  }
  // Setting or resetting what can only be read gets the same answer as a capability that does not
  // exist.
  EXPECT_EQ(twain->SetFix32(ICAP_PHYSICALWIDTH, 8), Failure(TWCC_BADCAP));
  EXPECT_EQ(twain->Get(CAP_FEEDERLOADED, MSG_RESET).result, Failure(TWCC_BADCAP));
}

TEST_F(Capabilities, AValueThatDoesNotFitIsCorrectedAndReported) {
  Open();
  // Values outside the range are moved to its nearer end and reported as bad. Rounding to a step
  // is not reported: for a contrast of 30, (30 + 1000) / 20 is 51.5 steps, which rounds to 52 and
  // gives 40.
  const struct {
    TW_UINT16 cap;
    double given;
    TwainResult result;
    double stored;
  } cases[] = {
      {ICAP_BRIGHTNESS, -1000, kSuccess, -1000},
      {ICAP_BRIGHTNESS, 1500, kBadValue, 1000},
      {ICAP_BRIGHTNESS, -1500, kBadValue, -1000},
      {ICAP_CONTRAST, 30, kSuccess, 40},
      {ICAP_XRESOLUTION, -5, kBadValue, 150},
      {ICAP_XRESOLUTION, 601, kBadValue, 600},
      {ICAP_XRESOLUTION, 249.5, kSuccess, 250},
      {ICAP_GAMMA, 2.2, kCheckStatus, 2.26},
      {ICAP_GAMMA, 1, kSuccess, 1},
      {ICAP_GAMMA, 0, kBadValue, 0.1},
      {ICAP_XSCALING, 2, kBadValue, 1},
  };
  for (const auto& [cap, given, result, stored] : cases) {
    EXPECT_EQ(twain->SetFix32(cap, given), result) << cap << " set to " << given;
    // Fixed-point numbers have steps of 1/65536, so 2.26 and 0.1 do not come back exactly.
    EXPECT_NEAR(twain->Current(cap), stored, 0.001) << cap << " set to " << given;
  }
  EXPECT_EQ(twain->Set(ICAP_PIXELTYPE, TWPT_RGB), kBadValue);

  EXPECT_EQ(twain->SetFrame(-1, 0, 20, 4), kBadValue);
  // The left edge of -1 has become 0, while the right edge of 20 is kept although it lies beyond
  // the width of 17.
  EXPECT_EQ(twain->Get(ICAP_FRAMES).items, (Numbers{0, 0, 20, 4}));
  EXPECT_EQ(twain->SetFrame(0, 0, 17, 17), kSuccess);
}

TEST_F(Capabilities, LengthsAndResolutionsFollowTheUnits) {
  Open();
  twain->Set(ICAP_UNITS, TWUN_CENTIMETERS);
  // 17 inches are 43.18 cm, and 300 dots per inch are 300 / 2.54 = 118.11 per centimetre.
  EXPECT_NEAR(twain->Current(ICAP_PHYSICALWIDTH), 43.18, 0.001);
  EXPECT_NEAR(twain->Current(ICAP_XRESOLUTION), 118.11, 0.001);
  // 78.74 per centimetre is 200 per inch, which the height in pixels relies on further down.
  EXPECT_EQ(twain->SetFix32(ICAP_YRESOLUTION, 78.74), kSuccess);

  twain->Set(ICAP_UNITS, TWUN_PIXELS);
  EXPECT_EQ(twain->Current(ICAP_PHYSICALWIDTH), 17 * 300);
  EXPECT_EQ(twain->Current(ICAP_PHYSICALHEIGHT), 17 * 200);
  // Counted in pixels, a resolution is one pixel per pixel, so 1 is the only value. Setting it
  // back is accepted and leaves the real resolutions alone, as the 300 after the return to inches
  // shows.
  EXPECT_EQ(twain->Get(ICAP_XRESOLUTION).items, (Numbers{1, 1, 1}));
  EXPECT_EQ(twain->SetFix32(ICAP_XRESOLUTION, twain->Current(ICAP_XRESOLUTION)), kSuccess);
  EXPECT_EQ(twain->SetFix32(ICAP_XRESOLUTION, 200), kBadValue);

  twain->Set(ICAP_UNITS, TWUN_INCHES);
  EXPECT_EQ(twain->Current(ICAP_XRESOLUTION), 300);
}

TEST_F(Capabilities, AnItemIsReadAtItsOwnSizeWithItsOwnSign) {
  OpenFeeder(2);
  // The capability is 16 bits wide, so just the low word counts, and 0x0001 is centimetres.
  EXPECT_EQ(twain->Set(ICAP_UNITS, 0x7E570001), kSuccess);
  EXPECT_EQ(twain->Current(ICAP_UNITS), TWUN_CENTIMETERS);
  EXPECT_EQ(twain->Set(CAP_AUTOFEED, true, TWTY_INT32), kBadValue);

  // Only a count of -1, and not one of 65535, ends with this prompt.
  EXPECT_EQ(twain->Set(CAP_XFERCOUNT, 0xFFFF, TWTY_UINT16), kSuccess);
  EXPECT_EQ(twain->Scan().size(), 2u);
  // The box proves the sign: 0xFFFF was given as unsigned, but the capability is a signed 16-bit
  // number, so it was taken as -1.
  ExpectOneBox("All pages scan completed");
}

TEST_F(Capabilities, AnEnumerationNarrowsTheChoicesUntilTheyAreReset) {
  Open();
#pragma pack(push, 2)
  struct List {
    TW_UINT16 itemType;
    TW_UINT32 count, current, defaultIndex;
    TW_UINT16 items[2];
  };
#pragma pack(pop)
  const auto set = [&](List list) { return twain->SetContainer(ICAP_UNITS, TWON_ENUMERATION, &list, sizeof list); };
  // Index 2 is one past the end of a list of two.
  EXPECT_EQ(set({TWTY_UINT16, 2, 2, 0, {0, 5}}), kBadValue);
  // At two bytes an item this count comes to 0x100000002 bytes, which wraps to 2 in 32 bits, so a
  // size check has to hold against overflow.
  EXPECT_EQ(set({TWTY_UINT16, 0x80000001, 0, 0, {0, 5}}), kBadValue);
  EXPECT_EQ(set({TWTY_UINT16, 2, 0, 0, {0, TWUN_PICAS}}), kBadValue);
  // The current field is an index, not a value: 1 picks the second item, 5, which is pixels.
  // Centimetres are then refused because the list left them out.
  EXPECT_EQ(set({TWTY_UINT16, 2, 1, 0, {0, 5}}), kSuccess);
  EXPECT_EQ(twain->Get(ICAP_UNITS).current, TWUN_PIXELS);
  EXPECT_EQ(twain->Set(ICAP_UNITS, TWUN_CENTIMETERS), kBadValue);

  // A reset brings back the full list of choices as well as the default.
  EXPECT_EQ(twain->Get(ICAP_UNITS, MSG_RESET).current, TWUN_INCHES);
  EXPECT_EQ(twain->Set(ICAP_UNITS, TWUN_CENTIMETERS), kSuccess);
}

TEST_F(Capabilities, ARangeSetsItsCurrentValueOnlyAndShortContainersAreRefused) {
  Open();
  TW_RANGE range{TWTY_FIX32, Fix(-1000), Fix(1000), Fix(20), 0, Fix(200)};
  EXPECT_EQ(twain->SetContainer(ICAP_CONTRAST, TWON_RANGE, &range, sizeof range), kSuccess);
  // The minimum differs from the capability's own -1000, so the whole container is refused and its
  // 400 is not taken.
  range = {TWTY_FIX32, Fix(-500), Fix(1000), Fix(20), 0, Fix(400)};
  EXPECT_EQ(twain->SetContainer(ICAP_CONTRAST, TWON_RANGE, &range, sizeof range), kBadValue);
  for (const TW_UINT16 kind : {TWON_ONEVALUE, TWON_RANGE, TWON_ENUMERATION, TWON_ARRAY}) {
    // The size covers the item type and nothing more, which is too short for each kind of
    // container.
    EXPECT_EQ(twain->SetContainer(ICAP_CONTRAST, kind, &range, sizeof range.ItemType), kBadValue);
  }
  EXPECT_EQ(twain->Set(ICAP_FRAMES, 0, TWTY_FRAME), kBadValue);
  // The 200 of the first range still stands after all the refusals.
  EXPECT_EQ(twain->Current(ICAP_CONTRAST), 200);
}

TEST_F(Capabilities, TheLayoutIsTheFrameWithItsNumbers) {
  Open();
  // The frame's edges are 1, 2, 3 and 4. The document number is kept as 7, but the page number of
  // UINT32_MAX reads back as 0.
  TW_IMAGELAYOUT layout{{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 7, UINT32_MAX, 0};
  EXPECT_EQ(Call(DAT_IMAGELAYOUT, MSG_SET, &layout), kSuccess);
  EXPECT_EQ(twain->Get(ICAP_FRAMES).items, (Numbers{1, 2, 3, 4}));
  // Each answer overwrites the shared layout, so the numbers compared come from the source and not
  // from the set above.
  const auto ask = [&](TW_UINT16 message) {
    EXPECT_EQ(Call(DAT_IMAGELAYOUT, message, &layout), kSuccess);
    return Numbers{FromFix32(layout.Frame.Right), double(layout.DocumentNumber), double(layout.PageNumber)};
  };
  EXPECT_EQ(ask(MSG_GET), (Numbers{3, 7, 0}));
  EXPECT_EQ(ask(MSG_GETDEFAULT), (Numbers{8.5, 1, 1}));
  EXPECT_EQ(ask(MSG_RESET), (Numbers{8.5, 1, 1}));
  // Asked again because a reset must change the stored layout, not just answer with the defaults.
  EXPECT_EQ(ask(MSG_GET), (Numbers{8.5, 1, 1}));
}

TEST_F(Capabilities, WhatTheApplicationSetsIsNotSavedAsTheUsersChoice) {
  TestKey::Device().Set("Resolution", 400);
  Open();
  twain->Get(ICAP_XRESOLUTION, MSG_RESET);
  twain->SetResolution(200);
  twain->SetFix32(ICAP_THRESHOLD, 90);
  // Setting a threshold turns automatic brightness off for the session, yet AutoThreshold must
  // still be 1 in the registry afterwards.
  EXPECT_EQ(twain->Current(ICAP_AUTOBRIGHT), false);
  twain->UseFeeder(true);
  twain->UseFeeder(false);
  Choose(4);
  EXPECT_EQ(ScanOne().result, kTransferDone);
  // The registry is read after the source has gone, so that anything written at its close is seen
  // too.
  twain.reset();
  const std::pair<const char*, uint32_t> installed[] = {
      {"Resolution", 400}, {"Threshold", 128}, {"AutoThreshold", 1}, {"UseFeeder", 0}, {"Mode", 0}};
  for (const auto& [name, value] : installed) EXPECT_EQ(TestKey::Device().Number(name), value) << name;
}

TEST_F(Capabilities, IndicatorsAreTheDriversProgressDialog) {
  OpenFlatbed();
  for (const bool shown : {false, true}) {
    twain->Set(CAP_INDICATORS, shown);
    Start();
    EXPECT_EQ(twain->Current(CAP_INDICATORS), shown);
    // The progress dialog is the one window expected here, since the source was not opened with
    // its own.
    EXPECT_EQ(VisibleWindows().size(), shown ? 1u : 0u);
    twain->Disable();
  }
}

TEST_F(Capabilities, MemoryTransferTurnsFourBitGreyIntoEight) {
  Open();
  Choose(4);
  // The second argument is the expected depth: the scan is made at 4 bits and the strips arrive at
  // 8.
  EXPECT_PAGE(ScanOne({TWSX_MEMORY}), Expected(0, 8));
}

}  // namespace

// The capability store as the manager's clients see it, with the real driver behind it.
#include <algorithm>

#include "support/source_fixture.h"
#include "tarrock/iop_manager.h"

namespace {

using Items = std::vector<uint32_t>;

// Pairs the manager under test with helpers that read it and helpers that read the driver beneath
// it, so that a test can compare the two.
class Capabilities : public SourceFixture {
 protected:
  // Runs before the members and the base fixture are destroyed, so the manager is closed while the
  // simulated scanner still exists, even after a failed assertion.
  ~Capabilities() override { manager.CloseIopManager(); }

  void OpenManager() {
    char error[kIopErrorTextSize];
    ASSERT_EQ(manager.OpenIopManager("Lumetra", error), 0) << error;
    // The callback captures nothing and therefore has to collect its notifications in a static
    // member.
    manager.Register([](unsigned long code, unsigned long cap) { heard.emplace_back(code, cap); });
  }

  // T must be the type that the capability writes through the pointer: 32 bits for plain values,
  // but double, IopFrame or IopPaperSize for some.
  template <typename T = uint32_t>
  T Get(long cap) {
    T value{};
    EXPECT_EQ(manager.GetCurrentCapabilitySetting(cap, &value), 0) << cap;
    return value;
  }
  int Set(long cap, uint32_t value) { return manager.SetCurrentCapability(cap, &value); }

  Items Allowed(long cap) {
    Items items(100);
    // The count goes in as the room available and comes back as the number of items written, to
    // which the vector is then cut.
    long count = items.size();
    EXPECT_EQ(manager.GetFinalCapabilityRange(cap, items.data(), &count), 0) << cap;
    items.resize(count);
    return items;
  }
  int Allow(long cap, const Items& items) {
    long count = items.size();
    return manager.SetFinalCapabilityRange(cap, items.data(), &count);
  }

  // Asks the driver object directly, past the manager's stored entries, to show whether a setting
  // really arrived below.
  uint32_t InDriver(long cap) {
    unsigned long value = 0;
    EXPECT_EQ(manager.GetDeviceObject()->GetCapabilityValue(cap, &value), 0) << cap;
    return value;
  }
  // The order is image type, pixel type and depth from the manager, then pixel type and depth from
  // the driver. The expected modes further down are written in the same order.
  Items ScanMode() {
    return {Get(XCAP_IMAGETYPE), Get(ICAP_PIXELTYPE), Get(ICAP_BITDEPTH), InDriver(ICAP_PIXELTYPE),
            InDriver(ICAP_BITDEPTH)};
  }

  static bool Heard(unsigned long code, unsigned long cap) {
    return std::ranges::count(heard, std::pair(code, cap)) != 0;
  }

  static inline std::vector<std::pair<unsigned long, unsigned long>> heard;
  Iop_Manager manager;
};

TEST_F(Capabilities, ListsTwainsIdsInAFixedOrder) {
  OpenManager();
  const Items ids = Allowed(CAP_SUPPORTEDCAPS);
  EXPECT_EQ(Items(ids.begin(), ids.begin() + 3), (Items{ICAP_YRESOLUTION, ICAP_YNATIVERESOLUTION, ICAP_XRESOLUTION}));
  EXPECT_EQ(Items(ids.end() - 2, ids.end()), (Items{ICAP_SHADOW, CAP_AUTOFEED}));
  EXPECT_EQ(std::ranges::count(ids, CAP_SUPPORTEDCAPS), 1);
  EXPECT_EQ(std::ranges::count(ids, ICAP_ORIENTATION), 0);
  // TWAIN gives custom capabilities the ids from 0x8000 up, so this list holds standard ones only.
  EXPECT_LT(std::ranges::max(ids), 0x8000u);
  EXPECT_DOUBLE_EQ(Get<double>(ICAP_PHYSICALWIDTH), 431.8);

  // Room for one item is too little, so the call fails but reports the size needed. That size then
  // dimensions the buffer for the full list.
  int count = 1;
  EXPECT_EQ(manager.GetSupportedCapabilities(nullptr, &count), IOP_E_BUFFERTOOSMALL);
  EXPECT_EQ(count, std::ssize(capability_schema::kRows) + 27 - 4);  // four of the manager's are also the driver's

  std::vector<uint16_t> allIds(count, 0);
  // One item short: the call must report the full count and leave the buffer untouched, all zeros.
  // The corrected count then serves the second call as it is. Ids in this list are 16 bits wide,
  // unlike those read by Allowed.
  long idCount = count - 1;
  EXPECT_EQ(manager.GetFinalCapabilityRange(XCAP_CAPABILITIES, allIds.data(), &idCount), IOP_E_BUFFERTOOSMALL);
  EXPECT_EQ(idCount, count);
  EXPECT_EQ(std::ranges::count(allIds, 0), count);
  ASSERT_EQ(manager.GetFinalCapabilityRange(XCAP_CAPABILITIES, allIds.data(), &idCount), 0);
  EXPECT_TRUE(std::ranges::all_of(ids, [&](uint32_t id) { return std::ranges::count(allIds, id) == 1; }));
}

TEST_F(Capabilities, ValuesStayInsideTheirRanges) {
  OpenManager();
  // The duplicate 2 is dropped and the given order kept, which leaves 2, 1. The next list is
  // refused as a whole because of the 7, so its valid 0 does not get in either.
  EXPECT_EQ(Allow(ICAP_XFERMECH, {2, 2, 1}), 0);
  EXPECT_EQ(Allow(ICAP_XFERMECH, {0, 7}), IOP_CAP_OUTOFRANGE);
  EXPECT_EQ(Allowed(ICAP_XFERMECH), (Items{2, 1}));
  EXPECT_EQ(Set(ICAP_XFERMECH, 0), IOP_CAP_OUTOFRANGE);
  EXPECT_EQ(manager.ResetCapabilityRange(ICAP_XFERMECH), 0);
  EXPECT_EQ(Set(ICAP_XFERMECH, 0), 0);

  // The fields are upper end, lower end and step. From 10 in steps of 4, 90 is reached after
  // twenty steps, while 91 falls between two steps.
  const auto narrow = [&](IopRange range) { return manager.SetFinalCapabilityRange(ICAP_GAMMA, &range, nullptr); };
  EXPECT_EQ(narrow({91, 10, 4}), IOP_CAP_OUTOFRANGE);
  EXPECT_EQ(narrow({101, 1, 1}), IOP_CAP_OUTOFRANGE);
  EXPECT_EQ(narrow({90, 10, 0}), IOP_CAP_OUTOFRANGE);
  // A refused range must not mark the capability as changed.
  EXPECT_FALSE(manager.HasCapChanged(ICAP_GAMMA));
  EXPECT_EQ(narrow({90, 10, 4}), 0);
  // With the range 10 to 90 in steps of 4, the first values are 10 and 14, so 15 lies inside the
  // ends but off the grid. The default of 50 is ten steps up and stays valid.
  EXPECT_EQ(Set(ICAP_GAMMA, 15), IOP_CAP_OUTOFRANGE);
  EXPECT_EQ(Set(ICAP_GAMMA, 14), 0);
  EXPECT_EQ(manager.ResetCurrentCapability(ICAP_GAMMA), 0);
  EXPECT_EQ(Get(ICAP_GAMMA), 50u);
  EXPECT_EQ(manager.ResetCurrentCapability(ICAP_ORIENTATION), IOP_CAP_NOTSUPPORTED);
  EXPECT_EQ(Set(CAP_AUTHOR, 1), IOP_CAP_NOTSUPPORTED);
}

TEST_F(Capabilities, ImageTypePixelTypeAndDepthAlwaysAgreeWithTheDriver) {
  OpenManager();
  const Items blackAndWhite{IMAGETYPE_BW, TWPT_BW, 1, TWPT_BW, 1};
  const Items grey4{IMAGETYPE_GRAY4, TWPT_GRAY, 4, TWPT_GRAY, 4};
  const Items grey8{IMAGETYPE_GRAY8, TWPT_GRAY, 8, TWPT_GRAY, 8};
  // The steps build on each other, each starting from the mode the last one left. Asking for gray
  // again right after choosing 4 bits keeps 4 bits, but once another capability has been set in
  // between, the same request gives 8. A refused step must leave all five values as they were.
  const struct {
    long cap;
    uint32_t value;
    int result;
    Items mode;
  } steps[] = {
      {ICAP_BITDEPTH, 8, IOP_CAP_OUTOFRANGE, blackAndWhite},
      {ICAP_PIXELTYPE, TWPT_GRAY, 0, grey8},
      {ICAP_BITDEPTH, 4, 0, grey4},
      {ICAP_PIXELTYPE, TWPT_GRAY, 0, grey4},
      {ICAP_XFERMECH, TWSX_MEMORY, 0, grey4},
      {ICAP_PIXELTYPE, TWPT_GRAY, 0, grey8},
      {XCAP_IMAGETYPE, IMAGETYPE_BW, 0, blackAndWhite},
      {XCAP_IMAGETYPE, IMAGETYPE_GRAY4, IOP_CAP_OUTOFRANGE, blackAndWhite},
      {ICAP_PIXELTYPE, TWPT_RGB, IOP_CAP_OUTOFRANGE, blackAndWhite},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(&step - steps);
    EXPECT_EQ(Set(step.cap, step.value), step.result);
    EXPECT_EQ(ScanMode(), step.mode);
  }

  // Narrowing either capability narrows the other. The second list is checked against everything
  // supported and not against the range just narrowed, otherwise black and white would be refused
  // here.
  EXPECT_EQ(Allow(ICAP_PIXELTYPE, {TWPT_GRAY}), 0);
  EXPECT_EQ(Allowed(XCAP_IMAGETYPE), (Items{IMAGETYPE_GRAY4, IMAGETYPE_GRAY8}));
  EXPECT_EQ(Allow(XCAP_IMAGETYPE, {IMAGETYPE_BW}), 0);
  EXPECT_EQ(Allowed(ICAP_PIXELTYPE), Items{TWPT_BW});
}

TEST_F(Capabilities, FollowsWhatTheDriverChangesByItself) {
  UseFeeder(sim::FeederKind::Adf);
  OpenManager();
  ASSERT_EQ(Set(ICAP_XRESOLUTION, 150), 0);
  ASSERT_EQ(Set(ICAP_YRESOLUTION, 150), 0);
  // Automatic feeding takes the low resolutions away: the 150 set above moves to 300 and the
  // manager announces the new range. A later 200 is refused.
  ASSERT_EQ(Set(CAP_AUTOFEED, 1), 0);
  EXPECT_TRUE(Heard(IOPN_RANGECHANGED, ICAP_XRESOLUTION));
  EXPECT_EQ(Get(ICAP_XRESOLUTION), 300u);
  EXPECT_EQ(Set(ICAP_YRESOLUTION, 200), IOP_CAP_OUTOFRANGE);

  ASSERT_EQ(Set(XCAP_PAPERSIZE, PAPER_LEGAL), 0);
  // Legal paper is 14 inches long, and both the frame and the paper size give it in millimetres,
  // 355.6.
  EXPECT_DOUBLE_EQ(Get<IopFrame>(ICAP_FRAMES).bottom, 14 * 25.4);
  EXPECT_DOUBLE_EQ(Get<IopPaperSize>(XCAP_IOPPAPERSIZE).height, 14 * 25.4);

  // Automatic feeding cannot outlast the feeder, so switching the feeder off clears it too.
  ASSERT_EQ(Set(CAP_FEEDERENABLED, 0), 0);
  EXPECT_EQ(Get(CAP_AUTOFEED), 0u);
}

TEST_F(Capabilities, TheFrameKeepsItsSizeThroughAnyResolution) {
  OpenManager();
  ASSERT_EQ(Set(ICAP_SUPPORTEDSIZES, 1), 0);
  // At 151 dpi a width of 210 mm is about 1248.4 pixels. A frame recomputed from whole pixels at
  // each change would drift, so its size in millimetres has to be kept apart from them.
  for (const uint32_t dpi : {151, 599, 200, 300}) {
    ASSERT_EQ(Set(ICAP_XRESOLUTION, dpi), 0);
    ASSERT_EQ(Set(ICAP_YRESOLUTION, dpi), 0);
  }
  EXPECT_EQ(Get<IopFrame>(ICAP_FRAMES), (IopFrame{0, 0, 210, 295.96}));
  EXPECT_STREQ(Get<IopPaperSize>(XCAP_IOPPAPERSIZE).name, "A4 LETTER");
}

TEST_F(Capabilities, AWriteThatTheDriverRefusesIsShownOnceAndKept) {
  OpenManager();
  // The key is locked only after opening, so the failure comes from the write below. The manager
  // still reports success and keeps 99, and the user sees one message.
  TestKey::Device().MakeReadOnly();
  EXPECT_EQ(Set(ICAP_THRESHOLD, 99), 0);
  EXPECT_EQ(Get(ICAP_THRESHOLD), 99u);
  const auto shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Says("The necessary file could be missing"));

  // The key is still read-only, yet from here on a new value reaches the driver.
  manager.NotSaveRegistry(ICAP_THRESHOLD);
  EXPECT_EQ(Set(ICAP_THRESHOLD, 100), 0);
  EXPECT_EQ(InDriver(ICAP_THRESHOLD), 100u);
}

TEST_F(Capabilities, LookupsAreSafeWhileAnotherThreadReplacesEntries) {
  OpenManager();
  // Declared before the thread object, so the flag outlives it.
  std::atomic<bool> done = false;
  win::Thread reader;
  reader.Start([&] {
    while (!done) {
      const uint32_t depth = Get(ICAP_BITDEPTH);
      EXPECT_TRUE(depth == 1 || depth == 8) << depth;
      EXPECT_EQ(Get(ICAP_HIGHLIGHT), 255u);
    }
  });
  // The pixel type alternates between 0 and 1, which moves the depth between 1 and 8. The reader
  // must see one or the other, never a half-replaced entry, and the unrelated highlight must stay
  // at 255.
  for (uint32_t round = 0; round < 200; ++round) EXPECT_EQ(Set(ICAP_PIXELTYPE, round % 2), 0);
  done = true;
}

}  // namespace

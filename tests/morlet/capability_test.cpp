// The capabilities: what each model offers, what changes along with a change, and what is kept in the registry.
#include <fstream>
#include <map>

#include "driver_fixture.h"
#include "win/module.h"

namespace {

constexpr int kValue = SCANEVENT_VALUECHANGED;
constexpr int kContainer = SCANEVENT_CONTAINERCHANGED;
constexpr DrvCapFrame kUprightLetter{0, 0, 2550, 3300};
constexpr DrvCapFrame kSidewaysLetter{0, 0, 3300, 2550};

class CapabilityTest : public DriverTest {
 protected:
  // A value that the capability offers beside its current one.
  uint32_t AnotherValue(uint32_t id) {
    int kind;
    void* container = nullptr;
    EXPECT_EQ(driver.GetCapability(id, &kind, &container), 0);
    if (kind == DRVCAP_RANGE) {
      const auto& range = *static_cast<const DrvCapRange*>(container);
      return range.current == range.min ? range.max : range.min;
    }
    EXPECT_EQ(kind, DRVCAP_ENUM) << std::hex << id;
    const auto& list = *static_cast<const DrvCapEnum*>(container);
    const auto other =
        std::find_if(list.items, list.items + list.count, [&](uint32_t item) { return item != list.current; });
    EXPECT_NE(other, list.items + list.count) << std::hex << id;
    return *other;
  }
  void SkipNextWrite() { TellDriver(driver, DRVCTL_SETSAVESETTINGS, 0); }
  void Restart() {
    driver.Close();
    ASSERT_EQ(Open(), 0);
  }
};

// Each model with each feeder that can be fitted, the feeder switched on where there is one.
struct Fitting {
  Model model;
  sim::FeederKind feeder;
};
std::vector<Fitting> EveryFitting() {
  std::vector<Fitting> fittings;
  for (const Model model : sim::kModels) {
    for (const sim::FeederKind feeder : sim::kFeederKinds) fittings.push_back({model, feeder});
  }
  return fittings;
}

testing::Message Describe(const Fitting& fitting) {
  return testing::Message() << sim::ProductId(fitting.model) << " feeder " << int(fitting.feeder);
}

TEST_F(CapabilityTest, EveryModelAndFeederHasEveryRowOfTheSchema) {
  for (const auto& [model, feeder] : EveryFitting()) {
    SCOPED_TRACE(Describe({model, feeder}));
    Start(model, FeederType(feeder));
    unsigned long *ids, count;
    ASSERT_EQ(driver.GetCapabilityList(&ids, &count), 0);
    ASSERT_EQ(count, std::size(capability_schema::kRows));
    for (const CapabilitySchema& row : capability_schema::kRows) {
      const size_t index = &row - capability_schema::kRows;
      EXPECT_EQ(ids[index], row.id) << index;
      int kind = -1;
      void* container;
      EXPECT_EQ(driver.GetCapability(row.id, &kind, &container), 0);
      EXPECT_EQ(kind, row.container) << std::hex << row.id;
    }
    EXPECT_EQ(driver.SetCapability(CAP_AUTOFEED, 1), feeder == sim::FeederKind::None ? -5 : 0);
  }
}

// Every depth that the driver offers is one that the device scans, and it offers every one of them.
TEST_F(CapabilityTest, OffersTheDepthsOfTheDevice) {
  for (const Model model : sim::kModels) {
    SCOPED_TRACE(sim::ProductId(model));
    Start(model);
    const auto& depths = Live<DrvCapEnum>(ICAP_BITDEPTH);
    for (const uint32_t bits : {1u, 4u, 8u}) {
      EXPECT_EQ(std::count(depths.items, depths.items + depths.count, bits), sim::HasDepth(model, bits)) << bits;
    }
  }
}

// At the ends of the device's range the driver scans a page of the size asked for; just beyond them it refuses, before
// the device sees anything. So it offers exactly the device's resolutions, from the bed and from each feeder. The
// whole of the bed that it reports scans too, where a feeder takes shorter sheets than the flatbed.
TEST_F(CapabilityTest, OffersTheResolutionsOfTheBedAndOfTheFeeder) {
  for (const auto& [model, feeder] : EveryFitting()) {
    Start(model, FeederType(feeder));
    for (const bool fromFeeder : {false, true}) {
      if (fromFeeder && feeder == sim::FeederKind::None) continue;
      Set(CAP_AUTOFEED, fromFeeder);
      const sim::Resolutions range = sim::FeedingOf(model, fromFeeder ? feeder : sim::FeederKind::None).resolutions;
      for (const int dpi : {range.min - 1, range.min, range.max, range.max + 1}) {
        SCOPED_TRACE(Describe({model, feeder}) << (fromFeeder ? " from the feeder at " : " from the bed at ") << dpi);
        scanner->ClearLog();
        const bool taken = driver.SetCapability(ICAP_XRESOLUTION, dpi) == 0;
        EXPECT_EQ(driver.SetCapability(ICAP_YRESOLUTION, dpi) == 0, taken);
        EXPECT_EQ(scanner->Log().size(), 0u);
        EXPECT_EQ(taken, range.Has(dpi));
        if (!taken) continue;
        const uint32_t inch = dpi;  // the least that the device scans across and down
        const uint32_t native = Get(ICAP_XNATIVERESOLUTION);
        std::vector<DrvCapFrame> frames{{inch / 4, inch / 4, inch * 3 / 2, inch * 5 / 4}};
        if (dpi == range.min) {
          frames.push_back({0, 0, Get(ICAP_PHYSICALWIDTH) * dpi / native, Get(ICAP_PHYSICALHEIGHT) * dpi / native});
        }
        for (const DrvCapFrame& frame : frames) {
          SetFrame(frame);
          scanner.LoadPatterns(1);
          ExpectPage(Original::Pattern(fromFeeder ? 1 : 0), frame);
          driver.StopScan();
          scanner->EmptyFeeder();
        }
      }
    }
  }
}

TEST_F(CapabilityTest, RefusedAndUnchangedValuesRaiseNothing) {
  Start();
  EXPECT_EQ(driver.SetCapability(CAP_UICONTROLLABLE, 1), 0);
  EXPECT_EQ(driver.SetCapability(CAP_UICONTROLLABLE, 2), -5);
  EXPECT_EQ(driver.SetCapability(0x7777, 0), -9);
  EXPECT_EQ(driver.SetCapability(CAP_UICONTROLLABLE, 0), -26);
  EXPECT_EQ(driver.SetCapability(ICAP_XRESOLUTION, 601), -7);
  EXPECT_EQ(LastErrorNumber(), 26);
  SetFrame(kOddFrame);
  unsigned long value;
  EXPECT_EQ(driver.GetCapabilityValue(ICAP_FRAMES, &value), -9);

  key.MakeReadOnly();
  EXPECT_EQ(driver.SetCapability(ICAP_THRESHOLD, 5), -27);
  EXPECT_EQ(Get(ICAP_THRESHOLD), 128u);
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(CapabilityTest, FeederBringsItsResolutionsPapersAndFrame) {
  Start(Model::Zel410, FEEDER_ADF);
  Set(CAP_AUTOFEED, 0);
  Set(ICAP_XRESOLUTION, 150);
  Set(ICAP_YRESOLUTION, 150);
  Set(XCAP_FEEDORIENTATION, FEED_LEFT);
  TakeEvents();
  Set(CAP_AUTOFEED, 1);
  EXPECT_EQ(TakeEvents(), (Events{{kValue, ICAP_XRESOLUTION},
                                  {kValue, ICAP_YRESOLUTION},
                                  {kValue, CAP_AUTOFEED},
                                  {kContainer, ICAP_XRESOLUTION},
                                  {kContainer, ICAP_YRESOLUTION},
                                  {kContainer, XCAP_PAPERSIZE},
                                  {kValue, ICAP_PHYSICALHEIGHT},
                                  {kValue, ICAP_PHYSICALWIDTH},
                                  {kValue, CAP_FEEDERENABLED},
                                  {kValue, ICAP_FRAMES}}));
  EXPECT_EQ(key.Number("Resolution"), 300u);
  EXPECT_EQ(Frame(), kSidewaysLetter);

  TellDriver(driver, DRVCTL_SETFRAMEUPDATE, 1);
  SetFrame(kOddFrame);
  Set(CAP_AUTOFEED, 0);
  EXPECT_EQ(Frame(), kOddFrame);
  Set(CAP_AUTOFEED, 1);
  EXPECT_EQ(Frame(), kSidewaysLetter);

  Set(CAP_FEEDERENABLED, 0);
  EXPECT_EQ(Get(CAP_AUTOFEED), 0u);
  EXPECT_EQ(driver.SetCapability(CAP_AUTOFEED, 1), -5);
  Set(CAP_FEEDERENABLED, 1);
  EXPECT_EQ(Get(CAP_AUTOFEED), 1u);
  EXPECT_EQ(Ask(DRVCTL_GETFEEDERTYPE), FEEDER_ADF);
}

// The feeder offers the papers that it takes. Switching it on keeps such a paper, and turns another into the nearest
// that it takes, which is also saved.
TEST_F(CapabilityTest, FeederOffersItsPapersAndReplacesOthers) {
  const auto isTurned = [](uint32_t paper) { return paper == PAPER_A5R || paper == PAPER_STATEMENTR; };
  const auto takes = [&](const sim::Feeding& feeding, uint32_t paper) {
    return (feeding.takesEveryPaper || !isTurned(paper)) && (feeding.takes11x17 || paper != PAPER_11X17);
  };
  const auto nearest = [](uint32_t paper) {
    return paper == PAPER_A5R ? PAPER_A5 : paper == PAPER_STATEMENTR ? PAPER_STATEMENT : PAPER_A3;
  };
  for (const auto& [model, feeder] : EveryFitting()) {
    if (feeder == sim::FeederKind::None) continue;
    const sim::Feeding feeding = sim::FeedingOf(model, feeder);
    Start(model, FeederType(feeder));
    const auto& offered = Live<DrvCapEnum>(XCAP_PAPERSIZE);
    for (uint32_t paper = 0; paper < PAPER_COUNT; ++paper) {
      SCOPED_TRACE(Describe({model, feeder}) << " paper " << paper);
      const bool listed = std::count(offered.items, offered.items + offered.count, paper) != 0;
      EXPECT_EQ(listed, feeding.takesEveryPaper || !isTurned(paper));
      Set(CAP_AUTOFEED, 0);
      Set(XCAP_PAPERSIZE, paper);
      SkipNextWrite();
      Set(CAP_AUTOFEED, 1);
      const uint32_t fed = takes(feeding, paper) ? paper : nearest(paper);
      EXPECT_EQ(Get(XCAP_PAPERSIZE), fed);
      EXPECT_EQ(key.Number("PaperSize"), fed);
    }
  }
}

TEST_F(CapabilityTest, TemporaryChangesLeaveTheFinalScanAlone) {
  ASSERT_EQ(Open(), 0);
  for (const uint32_t id : {ICAP_XRESOLUTION, ICAP_YRESOLUTION}) {
    SkipNextWrite();
    Set(id, 150);
  }
  EXPECT_EQ(Frame(), (DrvCapFrame{0, 0, 1275, 1650}));
  EXPECT_EQ(Ask(DRVCTL_GETIMAGEBYTES), 320u * 3300);
  EXPECT_EQ(key.Number("Resolution"), std::nullopt);

  SkipNextWrite();
  Set(ICAP_THRESHOLD, 100);
  EXPECT_EQ(key.Number("Threshold"), std::nullopt);
  Set(ICAP_THRESHOLD, 120);
  EXPECT_EQ(key.Number("Threshold"), 120u);

  EXPECT_EQ(TellDriver(driver, DRVCTL_SAVEFRAME), 0);
  EXPECT_EQ(key.Number("FrameWidth"), 1275u);
  EXPECT_EQ(Ask(DRVCTL_GETIMAGEBYTES), 160u * 1650);
}

TEST_F(CapabilityTest, OneSkipSparesOnlyTheFirstOfTwoResolutions) {
  ASSERT_EQ(Open(), 0);
  SkipNextWrite();
  Set(ICAP_XRESOLUTION, 150);
  Set(ICAP_YRESOLUTION, 150);
  // The final scan keeps its width at 300 dpi, and takes the height of the 150 dpi that were stored.
  EXPECT_EQ(Ask(DRVCTL_GETIMAGEBYTES), 320u * 1650);
  EXPECT_EQ(key.Number("Resolution"), 150u);
  Set(XCAP_PAPERSIZE, PAPER_LEGAL);
  EXPECT_EQ(Ask(DRVCTL_GETIMAGEBYTES), 320u * 2100);
}

TEST_F(CapabilityTest, SettingsSurviveARestart) {
  const std::pair<uint32_t, uint32_t> settings[] = {
      {XCAP_HALFTONE, 1},   {XCAP_BINDING, 1},   {XCAP_DUPLEX, 1},        {XCAP_PAPERSIZE, PAPER_LETTER},
      {XCAP_AUTOORIENT, 1}, {XCAP_SCANORDER, 1}, {XCAP_SPOOLING, 1},      {XCAP_FEEDORIENTATION, FEED_TOP},
      {ICAP_AUTOBRIGHT, 1}, {ICAP_THRESHOLD, 7}, {ICAP_XRESOLUTION, 200}, {XCAP_IMAGETYPE, IMAGETYPE_GRAY4},
  };
  Start(Model::Qor630, FEEDER_RDF);
  for (const auto& [id, value] : settings) Set(id, value);
  Restart();
  for (const auto& [id, value] : settings) EXPECT_EQ(Get(id), value) << std::hex << id;
  EXPECT_EQ(Get(ICAP_BITDEPTH), 4u);
  EXPECT_EQ(Frame(), (DrvCapFrame{0, 0, 2200, 1700}));
}

// Whatever the schema names is written at once, and comes back after a restart unless every start sets it anew.
TEST_F(CapabilityTest, EverySavedSettingSurvivesARestart) {
  Start(Model::Qor630, FEEDER_RDF);
  std::vector<std::pair<const CapabilitySchema*, uint32_t>> changed;
  for (const CapabilitySchema& row : capability_schema::kRows) {
    if (!row.savedAs) continue;
    const uint32_t value = AnotherValue(row.id);
    Set(row.id, value);
    EXPECT_EQ(key.Number(row.savedAs), value) << row.savedAs;
    changed.emplace_back(&row, value);
  }
  Restart();
  for (const auto& [row, value] : changed) {
    if (row->load == CapLoad::Reset) continue;
    EXPECT_EQ(Get(row->id), value) << row->savedAs;
  }
}

TEST_F(CapabilityTest, MissingAndRefusedValuesLeaveAConsistentScanner) {
  Install(Model::Zel70, FEEDER_RDF);
  key.Set("FeedingDirection", "empty");
  key.Set("Resolution", 9999);
  key.Set("Mode", IMAGETYPE_GRAY4);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(Frame(), kUprightLetter);
  EXPECT_EQ(Get(ICAP_PIXELTYPE), TWPT_BW);
  SetFrame(kOddFrame);
  EXPECT_EQ(Ask(DRVCTL_GETIMAGEBYTES), 44u * 311);

  key.Remove("UseFeeder");
  key.Remove("Mode");
  Restart();
  EXPECT_EQ(Get(CAP_AUTOFEED), 0u);
  EXPECT_EQ(Get(ICAP_PHYSICALHEIGHT), 6800u);
  EXPECT_EQ(Get(XCAP_IMAGETYPE), IMAGETYPE_BW);
  EXPECT_EQ(Get(ICAP_BITDEPTH), 1u);
  EXPECT_EQ(Get(ICAP_PIXELTYPE), TWPT_BW);
}

TEST_F(CapabilityTest, PaperSetsTheFrameUnlessTheFileLacksIt) {
  Start();
  for (uint32_t paper = 0; paper < PAPER_COUNT; ++paper) {
    SetFrame(kOddFrame);
    Set(XCAP_PAPERSIZE, paper);
    EXPECT_TRUE(Frame().left == 0 && Frame().width < Frame().height) << paper;
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  CopyFileA(win::PathBesideModule("imgrot.dll").c_str(), (folder / "imgrot.dll").string().c_str(), FALSE);
  key.Set("InstallDir", folder.string());
  Restart();
  EXPECT_EQ(Frame(), kUprightLetter);
  SetFrame(kOddFrame);
  Set(XCAP_PAPERSIZE, PAPER_A3);
  ExpectPage(Original::Pattern(0));
}

// The numbers of the device key in the registry file that every build ships, by name.
std::map<std::string, uint32_t> ShippedDeviceNumbers() {
  constexpr std::string_view kDeviceSection =
      "[HKEY_LOCAL_MACHINE\\Software\\Orvane Inc\\Zel Lumetra Devices\\Lumetra]";
  constexpr std::string_view kNumber = "\"=dword:";
  std::ifstream file(win::PathBesideModule("lumetra.reg"), std::ios::binary);
  EXPECT_TRUE(file.is_open());
  std::map<std::string, uint32_t> numbers;
  bool inSection = false;
  for (std::string line; std::getline(file, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with('[')) inSection = line == kDeviceSection;
    const size_t number = line.find(kNumber);
    if (!inSection || !line.starts_with('"') || number == std::string::npos) continue;
    numbers[line.substr(1, number - 1)] = std::stoul(line.substr(number + kNumber.size()), nullptr, 16);
  }
  return numbers;
}

// The shipped file starts the scanner as the driver's own values would, which it keeps where it refuses a saved one.
// Every start sets continuous scan anew, so the file's value of it is never read; the file's other values say where the
// product is and which scanner is fitted, for which the driver has no value of its own.
TEST_F(CapabilityTest, TheShippedRegistryFileHoldsTheDriversDefaults) {
  const std::map<std::string, uint32_t> shipped = ShippedDeviceNumbers();
  Install(Model::Zel410, FEEDER_RDF);
  constexpr uint32_t kRefused = 0xFFFF;  // offered by no capability, so the driver keeps its own value
  for (const CapabilitySchema& row : capability_schema::kRows) {
    if (row.savedAs) key.Set(row.savedAs, kRefused);
  }
  ASSERT_EQ(Open(), 0);
  for (const CapabilitySchema& row : capability_schema::kRows) {
    if (!row.savedAs || row.load == CapLoad::Reset) continue;
    ASSERT_TRUE(shipped.contains(row.savedAs)) << row.savedAs;
    EXPECT_EQ(shipped.at(row.savedAs), Get(row.id)) << row.savedAs;
  }
}

}  // namespace

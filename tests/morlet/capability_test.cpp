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
  template <typename Container>
  const Container& Live(uint32_t id) {
    int kind;
    void* container = nullptr;
    EXPECT_EQ(driver.GetCapability(id, &kind, &container), 0);
    return *static_cast<Container*>(container);
  }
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

TEST_F(CapabilityTest, EachModelAndFeederHasItsLimits) {
  struct Case {
    Model model;
    FeederType feeder;
    uint32_t papers, depths, minDpi, maxDpi, bedLength;
  };
  const Case cases[] = {
      {Model::Zel410, FEEDER_NONE, 14, 3, 150, 600, 10200}, {Model::Zel410, FEEDER_RDF, 12, 3, 150, 600, 10200},
      {Model::Zel410, FEEDER_ADF, 14, 3, 300, 600, 10200},  {Model::Zel70, FEEDER_NONE, 14, 2, 100, 400, 6800},
      {Model::Zel70, FEEDER_ADF, 12, 2, 100, 400, 6616},    {Model::Qor630, FEEDER_NONE, 14, 3, 150, 600, 10200},
      {Model::Qor630, FEEDER_ADF, 12, 3, 150, 600, 10200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    Start(c.model, c.feeder);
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
    EXPECT_EQ(Live<DrvCapEnum>(XCAP_PAPERSIZE).count, c.papers);
    EXPECT_EQ(Live<DrvCapEnum>(ICAP_BITDEPTH).count, c.depths);
    EXPECT_EQ(Live<DrvCapRange>(ICAP_YRESOLUTION).min, c.minDpi);
    EXPECT_EQ(Live<DrvCapRange>(ICAP_XRESOLUTION).max, c.maxDpi);
    EXPECT_EQ(Get(ICAP_PHYSICALHEIGHT), c.bedLength);
    EXPECT_EQ(driver.SetCapability(CAP_AUTOFEED, 1), c.feeder == FEEDER_NONE ? -5 : 0);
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

TEST_F(CapabilityTest, FeederReplacesPapersThatItCannotTake) {
  Start(Model::Zel70, FEEDER_RDF);
  for (const auto& [paper, fed] :
       {std::pair{PAPER_A5R, PAPER_A5}, {PAPER_STATEMENTR, PAPER_STATEMENT}, {PAPER_11X17, PAPER_A3}}) {
    Set(CAP_AUTOFEED, 0);
    Set(XCAP_PAPERSIZE, paper);
    SkipNextWrite();
    Set(CAP_AUTOFEED, 1);
    EXPECT_EQ(Get(XCAP_PAPERSIZE), fed);
    EXPECT_EQ(key.Number("PaperSize"), fed);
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

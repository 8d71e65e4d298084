/*
 * Runs the driver against a simulated scanner and a test registry key, and compares the pages it
 * delivers with the originals. Install writes the same model and feeder to the simulator and to
 * the key, and has to come before Open, which creates the driver anew. Start does both and then
 * clears the traces of starting, so that a test sees only what it causes itself. What the driver
 * reports gathers in a list shared by the whole program until TakeEvents empties it. The
 * destructor fails a test that leaves message boxes, malformed commands or spool files behind.
 */
#include "driver_fixture.h"

#include "win/module.h"

namespace {

win::Lock eventLock;
Events events;

// The callback is given nothing that leads back to a test object, so the events have to be kept at
// file level. The lock lets it run on a thread other than the one that calls TakeEvents.
int RecordEvent(int event, unsigned long parameter) {
  const win::Guard guard(eventLock);
  events.emplace_back(event, parameter);
  return 0;
}

void WINAPI NoMemoryLeft(MEMORYSTATUS* status) { status->dwAvailPhys = 0; }

}  // namespace

DriverTest::DriverTest() {
  TestKey::Product("Lumetra").Set("ProductName", "Qor Lumetra");
  key.Remove("DriverUI");
  key.Set("InstallDir", win::ModuleFolder());
  key.Set("SpoolingDirCurrent", std::filesystem::current_path().string());
  key.Set("SCSI Id", 0);
  key.Set("UseRDD", 0);
  key.Set("AutoThreshold", 0);
  Install(Model::Zel410, FEEDER_NONE);
}

DriverTest::~DriverTest() {
  EXPECT_EQ(boxes.TakeTexts(), Texts{});
  EXPECT_EQ(scanner.Malformed().size(), 0u);
  scanner->Repair();
  // A test may have unloaded the driver itself. Closing comes before the look at the spool files,
  // and the events are emptied last, so that none raised by closing reaches the next test.
  if (GetModuleHandleA("morlet.dll")) driver.Close();
  EXPECT_EQ(SpoolFiles(), Texts{});
  TakeEvents();
}

void DriverTest::Install(Model model, FeederType feeder) {
  scanner->SetModel(model);
  // The cast relies on FeederType and sim::FeederKind numbering the feeders alike.
  scanner->SetFeeder(sim::FeederKind(feeder));
  key.Set("ProductId", sim::ProductId(model));
  key.Set("FeederType", feeder);
  key.Set("UseFeeder", feeder != FEEDER_NONE);
}

int DriverTest::Open() {
  driver = ScannerInterface("Lumetra", RecordEvent);
  return driver.Open();
}

void DriverTest::Start(Model model, FeederType feeder) {
  Install(model, feeder);
  // A failed ASSERT leaves only Start; the calling test goes on.
  ASSERT_EQ(Open(), 0);
  Set(XCAP_PROGRESSDIALOG, 0);
  SetFrame(kOddFrame);
  TakeEvents();
  scanner->ClearLog();
}

uint32_t DriverTest::Get(uint32_t id) {
  unsigned long value = UINT32_MAX;
  EXPECT_EQ(driver.GetCapabilityValue(id, &value), 0) << "capability " << std::hex << id;
  return value;
}

void DriverTest::Set(uint32_t id, uint32_t value) {
  EXPECT_EQ(driver.SetCapability(id, value), 0) << "capability " << std::hex << id;
}

void DriverTest::SetDepth(int bits) {
  // Gray stands for both 4 and 8 bits, so the depth has to be set as well.
  Set(ICAP_PIXELTYPE, bits == 1 ? TWPT_BW : TWPT_GRAY);
  Set(ICAP_BITDEPTH, bits);
}

DrvCapFrame DriverTest::Frame() {
  DrvScanInfo info;
  driver.GetScanInfo(&info);
  return {info.left, info.top, info.width, info.height};
}

void DriverTest::SetFrame(const DrvCapFrame& frame) { EXPECT_EQ(SetDriverFrame(driver, frame), 0); }

int DriverTest::LastErrorNumber() {
  DrvErrorInfo info{};
  driver.GetLastErrorInfo(&info);
  return info.errorNumber;
}

Events DriverTest::TakeEvents() {
  const win::Guard guard(eventLock);
  return std::exchange(events, {});
}

sim::Image DriverTest::ScanPage(int linesPerCall) {
  const int result = driver.StartScan();
  EXPECT_EQ(result, 0);
  return result == 0 ? ReadPage(linesPerCall) : sim::Image();
}

sim::Image DriverTest::ReadPage(int linesPerCall) {
  DrvScanInfo info;
  driver.GetScanInfo(&info);
  std::vector<char> lines(info.bytesPerLine * info.height);
  for (uint32_t y = 0; y < info.height; y += linesPerCall) {
    // The last call asks only for what is left: 1650 lines read 100 at a time end with a call for
    // 50. GetData is given bytes but answers in lines. linesPerCall must be above zero, or the
    // loop never ends.
    const int wanted = std::min<int>(linesPerCall, info.height - y);
    EXPECT_EQ(driver.GetData(&lines[y * info.bytesPerLine], wanted * info.bytesPerLine), wanted);
  }
  EXPECT_EQ(Ask(DRVCTL_HASIMAGEDATA), 0u);
  return sim::Image::FromLines(lines.data(), info.bytesPerLine, info.width, info.height, info.bitDepth);
}

// Resolution and depth are read from the driver at the time of the call, so they must still be
// those of the scan.
sim::Image DriverTest::Expected(const Original& original, const DrvCapFrame& frame) {
  return original.View(AreaOf(frame), Get(ICAP_XRESOLUTION), Get(ICAP_YRESOLUTION)).Reduced(Get(ICAP_BITDEPTH));
}

void DriverTest::ExpectPage(const Original& original, const DrvCapFrame& frame) {
  EXPECT_EQ(sim::Difference(ScanPage(), Expected(original, frame)), "");
}

void DriverTest::ExpectNextScanWorks() {
  scanner->Repair();
  driver.StopScan();
  scanner->EmptyFeeder();
  // The same page lies in the feeder and on the flatbed, so the check holds whichever source is
  // switched on. Sheets left from the earlier scan are removed first, or they would be fed
  // instead.
  scanner->LoadFeeder({{Original::Pattern(99)}});
  scanner->PlaceOnFlatbed(Original::Pattern(99));
  Set(XCAP_PAGECOUNT, 1);
  ExpectPage(Original::Pattern(99));
  driver.StopScan();
  EXPECT_FALSE(scanner->IsReserved());
}

void DriverTest::UseUpMemory() { PatchImport("morlet.dll", "GlobalMemoryStatus", NoMemoryLeft); }

sim::Area AreaOf(const DrvCapFrame& frame) {
  return {int(frame.left), int(frame.top), int(frame.width), int(frame.height)};
}

Texts SpoolFiles() {
  Texts names;
  // The constructor makes the current folder the spooling folder, and every entry in it counts, so
  // the tests need to run in an otherwise empty one. Sorting is needed because a directory is
  // listed in no fixed order.
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// Starting the driver, finding the scanner, and what the driver tells about it.
#include <set>

#include "driver_fixture.h"
#include "win/module.h"

namespace {

using DeviceTest = DriverTest;

TEST_F(DeviceTest, MovedScannerIsSearchedForOnce) {
  const auto probes = [&] { return std::ranges::count(scanner->Log(), true, &sim::Command::polled); };
  scanner->SetAddress({.adapter = 1, .target = 5});
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(probes(), 1 + 8 + 6);
  EXPECT_EQ(key.Number("Host Adapter"), 1u);
  EXPECT_EQ(key.Number("SCSI Id"), 5u);
  EXPECT_FALSE(scanner->IsReserved());

  scanner->ClearLog();
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(probes(), 1);

  // An adapter that the bus no longer has is not asked for at all: ASPI would refuse the request, not the device.
  key.Set("Host Adapter", 2);
  scanner->ClearLog();
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(probes(), 8 + 6);
}

TEST_F(DeviceTest, BrokenInstallationFailsTheStart) {
  constexpr int kSetupWord = DRVRES_ERROR | DRVRES_FATAL;
  key.Set("ProductId", "Zel410 SCANNER ");
  EXPECT_EQ(Open(), kSetupWord);
  EXPECT_EQ(TakeEvents(), (Events{{SCANEVENT_FATALERROR, 0}}));
  DrvErrorInfo info{};
  driver.GetLastErrorInfo(&info);
  EXPECT_TRUE(std::string(info.message).starts_with("The necessary file could be missing"));
  EXPECT_EQ(driver.StartScan(), kSetupWord);

  Install(Model::Zel410, FEEDER_NONE);
  scanner->SetAdapters(0);
  EXPECT_EQ(Open(), kSetupWord);
  scanner->SetAdapters(1, sim::AspiStatus::FailedInit);
  EXPECT_EQ(Open(), DRVRES_ABORTED | 101);
  EXPECT_EQ(boxes.TakeTexts(), Texts{"Internal Error occurred.(Code: 9999)\nScanner driver will be closed."});

  scanner->SetAdapters(1);
  key.Set("InstallDir", "C:\\nowhere");
  EXPECT_EQ(Open(), kFatalWord);
  EXPECT_EQ(boxes.TakeTexts(), Texts{kNoContactText});
}

TEST_F(DeviceTest, TellsItsNamesAndMemory) {
  Start(Model::Qor630);
  EXPECT_STREQ(driver.GetDeviceTabNames()[0], "Qor 630/700");
  EXPECT_EQ(driver.GetDeviceTabNames()[1], nullptr);

  char name[17];
  int size = 16;
  EXPECT_EQ(driver.GetDeviceName(name, &size), DRVRES_ABORTED | 61);
  EXPECT_EQ(boxes.Take().at(0).caption, "Qor Lumetra v1.10");
  ASSERT_EQ(driver.StartScan(), 0);
  scanner->ClearLog();
  EXPECT_EQ(driver.GetDeviceName(name, &size), 0);
  EXPECT_STREQ(name, "SCSI-K4 SCANNER ");
  EXPECT_EQ(scanner->Log().size(), 0u);
  driver.StopScan();

  char record[44];
  ASSERT_EQ(driver.DeviceControl(DRVCTL_GETDEVICEINFO, nullptr, 0, record, sizeof record), 0);
  EXPECT_EQ((Texts{record + 10, record + 32, record + 38, record + 41}), (Texts{name, "600", "0", "0"}));

  scanner->SetMemory(44 * 311);
  ASSERT_EQ(driver.Reset(), 0);
  EXPECT_EQ(Ask(DRVCTL_CHECKDEVICEMEMORY), 1u);
  SetDepth(8);
  EXPECT_EQ(Ask(DRVCTL_CHECKDEVICEMEMORY), 0u);
  EXPECT_EQ(TellDriver(driver, DRVCTL_SELFTEST), 0);
  EXPECT_EQ(scanner->Log().back().op, Op::SendDiagnostic);
}

// The interface has no colour tables and gaps between its requests. Whatever else a client asks is refused, and the
// user is told once.
TEST_F(DeviceTest, RefusesEveryRequestOutsideItsInterface) {
  constexpr int kOutside[] = {DRVCTL_SETLUT_RED, DRVCTL_SETLUT_BLUE, 6, 99, 116, 118, DRVCTL_SAVESETTINGS + 1, -1};
  Start();
  for (const int code : kOutside) {
    SCOPED_TRACE(code);
    EXPECT_EQ(TellDriver(driver, code), DRVRES_ABORTED | 64);
    EXPECT_EQ(boxes.Take().size(), 1u);
  }
}

// The driver knows the model by its answer to INQUIRY, numbers it and the fitted feeder as the simulator does, and
// names each model to the window in its own way.
TEST_F(DeviceTest, KnowsEveryModelAndFeederOfTheScanner) {
  std::set<std::string> tabNames;
  for (const Model model : sim::kModels) {
    for (const sim::FeederKind feeder : sim::kFeederKinds) {
      SCOPED_TRACE(testing::Message() << sim::ProductId(model) << " feeder " << int(feeder));
      Start(model, FeederType(feeder));
      EXPECT_EQ(Ask(DRVCTL_GETMODEL), uint32_t(model));
      EXPECT_EQ(Ask(DRVCTL_GETFEEDERTYPE), uint32_t(feeder));
      ASSERT_NE(driver.GetDeviceTabNames()[0], nullptr);
      tabNames.insert(driver.GetDeviceTabNames()[0]);
    }
  }
  EXPECT_EQ(tabNames.size(), std::size(sim::kModels));
}

TEST_F(DeviceTest, OnlineFollowsTheSwitch) {
  Start();
  EXPECT_EQ(Get(CAP_DEVICEONLINE), 1u);
  EXPECT_FALSE(scanner->IsReserved());
  scanner->Inject(Fault::SwitchOff());
  EXPECT_EQ(Get(CAP_DEVICEONLINE), 0u);
}

TEST_F(DeviceTest, UnloadingInMidBatchNeitherHangsNorLeavesAThread) {
  Install(Model::Zel410, FEEDER_ADF);
  key.Set("Spooling", 1);
  for (const bool withDialog : {false, true}) {
    scanner.LoadPatterns(3);
    win::Library library = win::Library::LoadFrom(win::PathBesideModule("morlet.dll"));
    const auto stopDriver = library.Find<int()>("StopDriver");
    ASSERT_EQ(library.Find<int(const char*, ScanEventCallback)>("StartDriver")("Lumetra", nullptr), 0);
    library.Find<int(int, int)>("SetCapability")(XCAP_PROGRESSDIALOG, withDialog);
    ASSERT_EQ(library.Find<int()>("StartScan")(), 0);
    library.Reset();

    // The dialog keeps the driver loaded.
    ASSERT_EQ(GetModuleHandleA("morlet.dll") != nullptr, withDialog);
    if (withDialog) {
      library = win::Library::Retain(GetModuleHandleA("morlet.dll"));
      stopDriver();
    }
    EXPECT_FALSE(scanner->IsReserved());
    EXPECT_EQ(SpoolFiles(), Texts{});
  }
  EXPECT_EQ(GetModuleHandleA("morlet.dll"), nullptr);
}

}  // namespace

// Loading and binding, against a driver that is not ours.
#include "brannock/scanner_interface.h"

#include <gtest/gtest.h>

#include "support/registry.h"
#include "win/module.h"

namespace {

constexpr char kFake[] = "fake_driver.dll";

// Both names are written before the object is built, because an object takes its settings from the
// registry when it is constructed. An empty settings name stands for a device without a settings
// library.
ScannerInterface Using(const char* driver, const char* settings = "") {
  TestKey::Device().Set("DeviceDriver", driver);
  TestKey::Device().Set("DriverUI", settings);
  return {"Lumetra", nullptr};
}

TEST(ScannerInterface, CreatesAMissingDeviceKey) {
  ScannerInterface scanner("Lumetra", nullptr);
  const TestKey key = TestKey::Device();
  EXPECT_EQ(key.Number("SCSI Id"), 1u);
  EXPECT_EQ(key.Text("DeviceDriver"), "MORLET.DLL");
  EXPECT_EQ(key.Text("DriverUI"), "OSTREL.DLL");
  EXPECT_STREQ(scanner.GetDriverName(), "Lumetra");
  EXPECT_EQ(scanner.GetHelpFileName(), nullptr);
  EXPECT_EQ(scanner.GetDSFileName(), win::PathBesideModule("jorvds.ds"));

  // The existing object keeps what it has read, so the new values show only in the object assigned
  // below. The path of 600 characters comes back cut to 511.
  key.Set("HelpFile", "help.hlp");
  key.Set("DataSourcePath", std::string(600, 'x'));
  scanner = {"Lumetra", nullptr};
  EXPECT_STREQ(scanner.GetHelpFileName(), "help.hlp");
  EXPECT_EQ(scanner.GetDSFileName(), std::string(511, 'x'));
}

TEST(ScannerInterface, AllObjectsShareOneDriverThatLoadsOnFirstUse) {
  ScannerInterface first = Using(kFake), second = Using(kFake);
  // The fake's Reset returns how often StartDriver has run. Asking through the second object shows
  // that the first one's calls reached the same loaded library.
  const auto starts = [&] { return second.Reset(); };
  EXPECT_EQ(first.SetCapability(40, 2), 42);
  EXPECT_EQ(starts(), 1);
  EXPECT_EQ(first.Open(), 0);
  // The flag starts at 1 because the fake exports no GetCapabilityFlags: the call must still
  // succeed and overwrite it with 0.
  unsigned long flags = 1;
  EXPECT_EQ(first.GetCapabilityFlags(CAP_AUTOFEED, &flags), 0);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(first.CreateUserInterface(nullptr, 1), nullptr);
  EXPECT_EQ(starts(), 2);

  // The 5 is the fake's own answer, passed on although the library is unloaded. The next use loads
  // it again with its static counter back at zero, so the count is 1 and not 3.
  EXPECT_EQ(first.Close(), 5);
  EXPECT_EQ(GetModuleHandleA(kFake), nullptr);
  EXPECT_EQ(starts(), 1);
  first.Close();
}

TEST(ScannerInterface, SettingsPageComesFromTheNamedLibrary) {
  ScannerInterface scanner = Using(kFake, kFake);
  // The fake adds parent and index, so 40 and 2 give the handle 42.
  EXPECT_EQ(scanner.CreateUserInterface(reinterpret_cast<HWND>(40), 2), reinterpret_cast<HWND>(42));
  scanner.Close();
}

TEST(ScannerInterface, TellsWhyItCannotOpen) {
  struct Case {
    const char* driver;
    const char* settings;
    int result;
  };
  // The first three rows fail on the driver. The last two have a good driver, so the settings
  // library alone decides the result.
  for (const Case& c : {Case{"missing.dll", "", SCANIF_E_NOLIBRARY},
                        {"fake_driver_without_name.dll", "", SCANIF_E_NOEXPORT},
                        {"brannock.dll", "", SCANIF_E_NOEXPORT},
                        {kFake, "missing.dll", SCANIF_E_NOLIBRARY},
                        {kFake, "brannock.dll", SCANIF_E_NOEXPORT}}) {
    ScannerInterface scanner = Using(c.driver, c.settings);
    EXPECT_EQ(scanner.GetDeviceName(nullptr, nullptr), c.result) << c.driver << ", " << c.settings;
    scanner.Close();
  }

  TestKey::Device("Other").Set("DeviceDriver", kFake);
  ScannerInterface refused("Other", nullptr);
  // The fake accepts only the name Lumetra and answers 77 to others, and Open hands that code
  // through unchanged.
  EXPECT_EQ(refused.Open(), 77);
  refused.Close();
}

}  // namespace

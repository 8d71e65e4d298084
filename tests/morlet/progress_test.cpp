// The two progress dialogs and their Cancel buttons.
#include <windows.h>
// Needs windows.h before it.
#include <commctrl.h>

#include "driver_fixture.h"
#include "win/module.h"
#include "win/text.h"

namespace {

// The tests find the driver's progress window through DRVCTL_GETPROGRESSWINDOW and read its
// controls by these identifiers while pages are scanned and read. StartWithDialog prepares a
// batch, Read takes part of a page, and PressCancel clicks the button as a user would. What Cancel
// does depends on when it comes: in mid-page, before the first line, with no read following, or
// while the spool thread scans ahead. The last tests cover the window class that a client can
// borrow.
constexpr int kScanBar = 1000, kTransferBar = 1001, kTransferPercent = 1003, kScanPage = 1004, kTransferPage = 1005;
// 333 pixels of one bit need 42 bytes, rounded up to a multiple of four.
constexpr int kStride = 44;

std::atomic<DWORD> skippedMs;
// Put in place of the driver's import only, so the call in here still reaches the real clock. The
// skipped time is never reset, which does no harm where only differences count.
DWORD WINAPI SkippingClock() { return GetTickCount() + skippedMs; }

class ProgressTest : public DriverTest {
 protected:
  void StartWithDialog(int sheets) {
    Start(Model::Zel410, FEEDER_RDF);
    Set(XCAP_PROGRESSDIALOG, 1);
    Set(XCAP_PAGECOUNT, sheets);
    scanner.LoadPatterns(sheets);
  }

  HWND Dialog() { return reinterpret_cast<HWND>(Ask(DRVCTL_GETPROGRESSWINDOW)); }
  std::string TextOf(int control) { return win::WindowText(GetDlgItem(Dialog(), control)); }
  // The buffer lives until the end of the full expression, so it outlasts the call. The pixels are
  // dropped and only the line count or the error word comes back.
  int Read(int lines) { return driver.GetData(std::vector<char>(lines * kStride).data(), lines * kStride); }

  void PressCancel() {
    const HWND button = GetDlgItem(Dialog(), IDCANCEL);
    PostMessageA(button, BM_CLICK, 0, 0);
    // The click is only posted. Waiting for the disabled button makes sure that the driver has
    // seen it before the test goes on.
    ASSERT_TRUE(Eventually([&] { return !IsWindowEnabled(button); }));
  }
};

TEST_F(ProgressTest, OneDialogFollowsTheBatch) {
  StartWithDialog(2);
  // The sheets are really there, so the OK below lets the same page succeed.
  scanner->Inject(Fault::Check(sim::kNoPaper).At(Op::Scan));
  std::atomic<HWND> owner = nullptr;
  boxes.AnswerWith([&](const ShownBox& box) {
    owner = box.owner;
    return IDOK;
  });
  ScanPage();
  EXPECT_EQ(boxes.TakeTexts(), Texts{kCheckPaperText});
  EXPECT_EQ(owner, Dialog());
  EXPECT_EQ(VisibleWindows(), std::vector{Dialog()});

  ASSERT_EQ(driver.StartScan(), 0);
  Read(100);
  EXPECT_EQ(win::WindowText(Dialog()), "Transfer Pages");
  EXPECT_EQ(TextOf(kTransferPage), "2");
  // 100 of 311 lines are 32.15 percent, shown without the fraction.
  EXPECT_EQ(TextOf(kTransferPercent), "32 %");
  EXPECT_EQ(SendDlgItemMessageA(Dialog(), kTransferBar, PBM_GETPOS, 0, 0), 32);
  driver.StopScan();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(VisibleWindows().size(), 0u);
}

TEST_F(ProgressTest, CancelInMidPageStopsTheFeederForThisBatchOnly) {
  StartWithDialog(2);
  ASSERT_EQ(driver.StartScan(), 0);
  Read(100);
  PressCancel();
  // The page in hand is still delivered in full: 311 - 100 = 211 lines.
  EXPECT_EQ(Read(211), 211);
  unsigned long loaded;
  EXPECT_EQ(driver.GetCapabilityValue(CAP_FEEDERLOADED, &loaded), -19);
  driver.StopScan();
  // StopScan forgets the cancellation, and the second sheet was never fed.
  EXPECT_EQ(Get(CAP_FEEDERLOADED), 1u);
  ExpectPage(Original::Pattern(2));
}

TEST_F(ProgressTest, CancelBeforeTheFirstLineFailsTheNextRead) {
  StartWithDialog(2);
  ScanPage();
  ASSERT_EQ(driver.StartScan(), 0);
  PressCancel();
  EXPECT_EQ(TextOf(kTransferPercent), "0 %");  // the dialog still answers while it waits
  EXPECT_EQ(Read(1), DRVRES_ABORTED);
  EXPECT_EQ(Dialog(), nullptr);
  ExpectNextScanWorks();
}

TEST_F(ProgressTest, CancelThatNoReadAnswersGoesToTheClient) {
  StartWithDialog(1);
  PatchImport("morlet.dll", "GetTickCount", SkippingClock);
  ASSERT_EQ(driver.StartScan(), 0);
  TakeEvents();
  PressCancel();
  // The jump follows the press, so that it counts as time since Cancel.
  skippedMs += 15'000;
  for (int notices = 0; notices < 2; ++notices) {
    Events events;
    // TakeEvents removes what it returns, so the condition has to keep the events for the check
    // below.
    ASSERT_TRUE(Eventually([&] { return !(events = TakeEvents()).empty(); }));
    EXPECT_EQ(events[0].first, SCANEVENT_CANCELLED);
  }
  ExpectNextScanWorks();
}

TEST_F(ProgressTest, CancelWhileSpoolingStopsAfterThePageBeingScanned) {
  StartWithDialog(4);
  Set(XCAP_SPOOLING, 1);
  // A page at this depth takes one Read, so the first page passes and the thread is held in the
  // second. Sheets 3 and 4 are still in the feeder when Cancel comes.
  scanner->Inject(Fault::Hold().At(Op::Read).After(1));
  ExpectPage(Original::Pattern(1));
  ASSERT_TRUE(scanner->WaitUntilHeld(60'000));
  EXPECT_EQ(win::WindowText(Dialog()), "Scan and Transfer Pages");
  EXPECT_EQ(TextOf(kScanPage), "2");
  PressCancel();
  scanner->ResumeHeld();

  ExpectPage(Original::Pattern(2));
  EXPECT_EQ(SendDlgItemMessageA(Dialog(), kScanBar, PBM_GETPOS, 0, 0), 100);
  EXPECT_EQ(Get(CAP_FEEDERLOADED), 0u);
  driver.StopScan();
  Set(XCAP_PAGECOUNT, 2);  // or the spool thread, running ahead, may ask for more paper
  for (const int page : {3, 4}) ExpectPage(Original::Pattern(page));
}

TEST_F(ProgressTest, ClientMaySupplyAWindowOfTheDriversClass) {
  Start();
  TellDriver(driver, DRVCTL_REGISTERPROGRESSCLASS);
  // The class belongs to the driver's module, so it must be registered first and looked up with
  // that module's handle.
  const HWND window = CreateWindowA("ZelProgressWindow1", "", WS_POPUP, 0, 0, 400, 150, nullptr, nullptr,
                                    reinterpret_cast<HINSTANCE>(Ask(DRVCTL_GETMODULEHANDLE)), nullptr);
  TellDriver(driver, DRVCTL_SETPROGRESSWINDOW, reinterpret_cast<uint32_t>(window));
  ScanPage();
  EXPECT_EQ(TextOf(kTransferPercent), "100 %");
  driver.StopScan();
  // The driver takes ownership of the client's window and destroys it when the batch stops.
  EXPECT_FALSE(IsWindow(window));
}

// A window made of the class after the driver has gone would run freed code.
TEST_F(ProgressTest, TheDriversClassGoesWithTheDriver) {
  constexpr char kClassName[] = "ZelProgressWindow1";
  win::Library library = win::Library::LoadFrom(win::PathBesideModule("morlet.dll"));
  const auto control = library.Find<int(int, void*, int, void*, int)>("DeviceControl");
  // Windows refuses to register a class name twice, but the driver must report success both times.
  for (int time = 0; time < 2; ++time) ASSERT_EQ(control(DRVCTL_REGISTERPROGRESSCLASS, nullptr, 0, nullptr, 0), 0);
  WNDCLASSA description;
  EXPECT_TRUE(GetClassInfoA(library.Get(), kClassName, &description));
  library.Reset();
  // Proves that the library was really unloaded and not kept by another reference.
  ASSERT_EQ(GetModuleHandleA("morlet.dll"), nullptr);
  EXPECT_FALSE(GetClassInfoA(nullptr, kClassName, &description));
}

}  // namespace
